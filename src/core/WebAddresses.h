#pragma once
// The web and mail addresses the program shows and opens: its own, its maker's, and those of
// the outside projects it works with.

// The maker's and the product's addresses. Reserved ".invalid" names until real ones exist, so
// that nothing is ever sent to someone else's server.
namespace aboutaddress {
inline constexpr const char* MakerSite = "https://halvorn.invalid/";
inline constexpr const char* ProductPage = "https://quillaro.invalid/";
inline constexpr const char* HelpChannel = "https://halvorn.invalid/support/";
inline constexpr const char* ContactMail = "contact@halvorn.invalid";
inline constexpr const char* FeedbackMail = "feedback@halvorn.invalid";
inline constexpr const char* CompileToolPage = "https://halvorn.invalid/compile/";
inline constexpr const char* CompileToolInstaller = "https://halvorn.invalid/compile/download/";
inline constexpr const char* TestingPage = "https://halvorn.invalid/testing/";
inline constexpr const char* DonateOnce = "https://halvorn.invalid/donate/";
inline constexpr const char* DonateMonthly = "https://halvorn.invalid/donate/monthly/";
inline constexpr const char* ShopPrints = "https://halvorn.invalid/shop/prints/";
inline constexpr const char* ShopMugs = "https://halvorn.invalid/shop/mugs/";
inline constexpr const char* NotebookPage = "https://halvorn.invalid/notebook/";
inline constexpr const char* TimelinePage = "https://halvorn.invalid/timeline/";
inline constexpr const char* NamesPage = "https://halvorn.invalid/names/";
// Outside projects the program is thankful for: their public sites.
inline constexpr const char* ImageSearchSite = "https://openverse.org/";
inline constexpr const char* FrameworkSite = "https://www.qt.io/";
inline constexpr const char* InternetLibrarySite = "https://curl.se/";
inline constexpr const char* ConverterSite = "https://calibre-ebook.com/";
inline constexpr const char* ConverterDownload = "https://calibre-ebook.com/download";
} // namespace aboutaddress
