#include "markup/GuardedParser.h"

#include <cassert> // the C library's declaration of __assert_fail, which the one below takes
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

static_assert(sizeof(void*) == 8, "the parser library's relocations are read as a 64-bit system's");

namespace {

// Where a reading in this process returns to when the parser gives up, on the thread reading; null
// outside a reading.
thread_local std::jmp_buf* tReading = nullptr;

// Arms the thread's reading for as long as it lasts, however it ends.
class TArmed {
public:
    explicit TArmed(std::jmp_buf* reading) : before_(tReading) { tReading = reading; }
    ~TArmed() { tReading = before_; }
    TArmed(const TArmed&) = delete;
    TArmed& operator=(const TArmed&) = delete;

private:
    std::jmp_buf* before_;
};

// Where the parser library lies in memory: the base address of its file's mapping.
const void* parserBase()
{
    static const void* const base = [] {
        Dl_info info{};
        return dladdr(reinterpret_cast<void*>(&gumbo_parse_with_options), &info) != 0 ? info.dli_fbase : nullptr;
    }();
    return base;
}

bool inParser(const void* code)
{
    Dl_info info{};
    return parserBase() != nullptr && dladdr(code, &info) != 0 && info.dli_fbase == parserBase();
}

// Whether the loaded object that holds `code` calls the C library's __assert_fail: a library built
// with its assert() checks compiled in does, one built without does not.
bool callsAssertFail(const void* code)
{
    struct Search {
        const void* code;
        bool found;
    } search{code, false};
    dl_iterate_phdr(
        [](dl_phdr_info* object, std::size_t, void* data) -> int {
            auto* s = static_cast<Search*>(data);
            const auto address = reinterpret_cast<ElfW(Addr)>(s->code);
            const ElfW(Dyn)* dynamic = nullptr;
            bool holds = false;
            for (int i = 0; i < object->dlpi_phnum; ++i) {
                const ElfW(Phdr)& segment = object->dlpi_phdr[i];
                const ElfW(Addr) start = object->dlpi_addr + segment.p_vaddr;
                if (segment.p_type == PT_LOAD && address >= start && address < start + segment.p_memsz)
                    holds = true;
                if (segment.p_type == PT_DYNAMIC)
                    dynamic = reinterpret_cast<const ElfW(Dyn)*>(start);
            }
            if (!holds)
                return 0;
            if (dynamic == nullptr)
                return 1;
            // The loader has made most of these addresses absolute; where it has not, they are the
            // object's own.
            const auto absolute = [object](ElfW(Addr) a) { return a < object->dlpi_addr ? a + object->dlpi_addr : a; };
            const char* names = nullptr;
            const ElfW(Sym)* symbols = nullptr;
            const ElfW(Rela)* tables[2] = {nullptr, nullptr};
            std::size_t sizes[2] = {0, 0};
            for (const ElfW(Dyn)* d = dynamic; d->d_tag != DT_NULL; ++d) {
                switch (d->d_tag) {
                case DT_STRTAB: names = reinterpret_cast<const char*>(absolute(d->d_un.d_ptr)); break;
                case DT_SYMTAB: symbols = reinterpret_cast<const ElfW(Sym)*>(absolute(d->d_un.d_ptr)); break;
                case DT_JMPREL: tables[0] = reinterpret_cast<const ElfW(Rela)*>(absolute(d->d_un.d_ptr)); break;
                case DT_PLTRELSZ: sizes[0] = d->d_un.d_val; break;
                case DT_RELA: tables[1] = reinterpret_cast<const ElfW(Rela)*>(absolute(d->d_un.d_ptr)); break;
                case DT_RELASZ: sizes[1] = d->d_un.d_val; break;
                default: break;
                }
            }
            if (names == nullptr || symbols == nullptr)
                return 1;
            for (int t = 0; t < 2 && !s->found; ++t)
                for (std::size_t k = 0; tables[t] != nullptr && k < sizes[t] / sizeof(ElfW(Rela)); ++k) {
                    const std::size_t symbol = ELF64_R_SYM(tables[t][k].r_info);
                    if (symbol != 0 && std::strcmp(names + symbols[symbol].st_name, "__assert_fail") == 0) {
                        s->found = true;
                        break;
                    }
                }
            return 1;
        },
        &search);
    return search.found;
}

// The parser's memory: a region reserved for one reading, taken from its start, zeroed as the
// system gives it (the parser leaves some fields of a copied element unset). Nothing of it is
// freed before the whole region is, and a reading that would outgrow it is given up.
struct TArena {
    char* base;
    std::size_t size;
    std::size_t used;
    bool inChild;

    static void* allocate(void* self, std::size_t size) { return static_cast<TArena*>(self)->take(size); }
    static void deallocate(void*, void*) {}

    void* take(std::size_t n)
    {
        n = (n + 15) & ~std::size_t(15);
        if (n > size - used) {
            if (inChild)
                _exit(3);
            std::longjmp(*tReading, 1);
        }
        void* p = base + used;
        used += n;
        return p;
    }
};

// The start of the region holds where the tree begins, for a parent to find what its child built.
struct THeader {
    GumboOutput* output;
};
constexpr std::size_t kHeader = 64;

void readInProcess(GumboOptions& options, std::string_view text, GumboOutput*& output)
{
    std::jmp_buf reading;
    const TArmed armed(&reading);
    if (setjmp(reading) != 0)
        return;
    output = gumbo_parse_with_options(&options, text.data(), text.size());
}

bool readInChild(GumboOptions& options, std::string_view text, double seconds, THeader* header)
{
    int done[2];
    if (pipe2(done, O_CLOEXEC) != 0)
        return false;
    const pid_t child = fork();
    if (child < 0) {
        close(done[0]);
        close(done[1]);
        return false;
    }
    if (child == 0) {
        // What ends the child is not the program's to report: no message, no core file.
        close(done[0]);
        if (const int quiet = open("/dev/null", O_WRONLY); quiet >= 0)
            dup2(quiet, STDERR_FILENO);
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        header->output = gumbo_parse_with_options(&options, text.data(), text.size());
        const char finished = 1;
        _exit(write(done[1], &finished, 1) == 1 ? 0 : 4);
    }
    close(done[1]);
    // The child's word that it finished; silence past the time allowed ends it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    char finished = 0;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd wait{done[0], POLLIN, 0};
        const int ready = poll(&wait, 1, static_cast<int>(std::clamp<long long>(left.count(), 0, 100)));
        if (ready > 0) {
            if (read(done[0], &finished, 1) != 1)
                finished = 0;
            break;
        }
        if (ready < 0 && errno != EINTR)
            break;
        // A child that ended while another process holds its pipe's end gives no end of file: what
        // it wrote before is still there.
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            pollfd last{done[0], POLLIN, 0};
            const bool wrote = poll(&last, 1, 0) > 0 && read(done[0], &finished, 1) == 1;
            close(done[0]);
            return wrote && finished == 1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
        if (left.count() <= 0) {
            kill(child, SIGKILL);
            break;
        }
    }
    close(done[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return finished == 1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

// Every failed assert() of the program and of the libraries it loads comes here first. One of the
// parser's own, while it reads in this process, ends that reading (the frames it leaves hold only
// the parser's, whose memory is the reading's region); any other is the C library's, which reports
// it and ends the program as always. Declared by <cassert>, whose declaration says it never
// returns.
extern "C" void __assert_fail(const char* assertion, const char* file, unsigned int line, const char* function) noexcept
{
    if (std::jmp_buf* reading = tReading; reading != nullptr && inParser(__builtin_return_address(0)))
        std::longjmp(*reading, 1);
    using TAssertFail = void (*)(const char*, const char*, unsigned int, const char*);
    if (const auto cLibrary = reinterpret_cast<TAssertFail>(dlsym(RTLD_NEXT, "__assert_fail")))
        cLibrary(assertion, file, line, function);
    std::abort();
}

namespace markup {

TParserRoute ParserRoute()
{
    static const TParserRoute route = callsAssertFail(reinterpret_cast<void*>(&gumbo_parse_with_options))
                                          ? TParserRoute::InProcess
                                          : TParserRoute::Child;
    return route;
}

TGuardedReading::TGuardedReading(TGuardedReading&& other) noexcept
    : region_(std::exchange(other.region_, nullptr)), size_(std::exchange(other.size_, 0)),
      output_(std::exchange(other.output_, nullptr))
{
}

TGuardedReading& TGuardedReading::operator=(TGuardedReading&& other) noexcept
{
    if (this != &other) {
        if (region_ != nullptr)
            munmap(region_, size_);
        region_ = std::exchange(other.region_, nullptr);
        size_ = std::exchange(other.size_, 0);
        output_ = std::exchange(other.output_, nullptr);
    }
    return *this;
}

TGuardedReading::~TGuardedReading()
{
    if (region_ != nullptr)
        munmap(region_, size_);
}

TGuardedReading ReadHtmlGuarded(GumboOptions options, std::string_view text, TParserRoute route, TReadingLimits limits)
{
    // The parser's tree takes some hundred bytes for each tag, and a page is mostly words.
    const std::size_t memory = limits.memory > 0 ? limits.memory : std::max<std::size_t>(64u << 20, 256 * text.size());
    const double seconds = limits.seconds > 0 ? limits.seconds : 30 + static_cast<double>(text.size()) / 100'000;
    TGuardedReading reading;
    const int sharing = route == TParserRoute::Child ? MAP_SHARED : MAP_PRIVATE;
    // A system that grants less address space than asked gets the reading what it grants.
    std::size_t granted = memory;
    void* region = MAP_FAILED;
    for (;; granted /= 2) {
        region = mmap(nullptr, kHeader + granted, PROT_READ | PROT_WRITE, sharing | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (region != MAP_FAILED || granted < 2 * (1u << 20))
            break;
    }
    if (region == MAP_FAILED)
        return reading;
    reading.region_ = region;
    reading.size_ = kHeader + granted;
    TArena arena{static_cast<char*>(region) + kHeader, granted, 0, route == TParserRoute::Child};
    options.allocator = &TArena::allocate;
    options.deallocator = &TArena::deallocate;
    options.userdata = &arena;
    auto* header = static_cast<THeader*>(region);
    if (route == TParserRoute::InProcess)
        readInProcess(options, text, reading.output_);
    else if (readInChild(options, text, seconds, header))
        reading.output_ = header->output;
    return reading;
}

} // namespace markup
