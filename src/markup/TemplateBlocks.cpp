#include "markup/TemplateBlocks.h"

#include <algorithm>
#include <deque>
#include <vector>

namespace markup {

namespace {

constexpr std::size_t npos = std::string_view::npos;

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
bool blank(char c) { return static_cast<unsigned char>(c) <= 0x20; }

struct Hole {
    std::size_t b, e; // [b, e) of the original text is gone
};

// The original text with holes where markers and blanks were deleted. Every round deletes at the
// front (an opening marker and the blanks after it) and, in kept blocks, ahead (a closing marker
// and the blanks before it); the text between is never copied, only read again. Holes behind the
// front and holes ahead of it are each created in increasing order, so both lists stay sorted by
// appending alone.
class THoledText {
public:
    explicit THoledText(std::string_view text) : t_(text) {}

    std::size_t size() const { return t_.size(); }
    char at(std::size_t p) const { return t_[p]; }
    std::size_t front() const { return front_; }

    // The first position at or after p that is not in a hole (size() at the end).
    std::size_t nextLive(std::size_t p) const
    {
        while (p < t_.size()) {
            const Hole* h = holeAt(p);
            if (!h) return p;
            p = h->e;
        }
        return t_.size();
    }

    // The last position before p that is not in a hole, npos when there is none.
    std::size_t prevLive(std::size_t p) const
    {
        while (p > 0) {
            const Hole* h = holeAt(p - 1);
            if (!h) return p - 1;
            p = h->b;
        }
        return npos;
    }

    // Where `marker` matches from live position p, reading across holes; the end (one past its
    // last byte) or npos.
    std::size_t matchAt(std::size_t p, std::string_view marker) const
    {
        if (p + marker.size() <= nextHoleStart(p)) {
            // No hole in the way: a plain comparison.
            for (std::size_t k = 0; k < marker.size(); ++k)
                if (upper(t_[p + k]) != marker[k]) return npos;
            return nextLive(p + marker.size());
        }
        for (char m : marker) {
            if (p >= t_.size() || upper(t_[p]) != m) return npos;
            p = nextLive(p + 1);
        }
        return p;
    }

    // The first live position at or after p where `marker` starts; its end goes to `end`.
    std::size_t find(std::size_t p, std::string_view marker, std::size_t& end) const
    {
        const char first = marker[0];
        const char lower = (first >= 'A' && first <= 'Z') ? static_cast<char>(first - 'A' + 'a') : first;
        for (p = nextLive(p); p < t_.size(); p = nextLive(p)) {
            const std::size_t segmentEnd = nextHoleStart(p);
            // Only this stretch of live text is searched for the first byte: the stretches after
            // it are searched in their turn, never twice.
            const std::string_view segment = t_.substr(0, segmentEnd);
            std::size_t nextUpper = segment.find(first, p);
            std::size_t nextLower = lower == first ? npos : segment.find(lower, p);
            while (nextUpper != npos || nextLower != npos) {
                const std::size_t q = std::min(nextUpper, nextLower);
                end = matchAt(q, marker);
                if (end != npos) return q;
                if (q == nextUpper)
                    nextUpper = segment.find(first, q + 1);
                else
                    nextLower = segment.find(lower, q + 1);
            }
            p = segmentEnd;
        }
        return npos;
    }

    // The live position `count` live bytes before p (p itself when there is none before it).
    std::size_t back(std::size_t p, std::size_t count) const
    {
        for (; count > 0; --count) {
            const std::size_t q = prevLive(p);
            if (q == npos) break;
            p = q;
        }
        return p;
    }

    // Deletes [b, e) with b at or after the front, and moves the front to e. Holes ahead that now
    // lie behind the front go behind; those inside the range join it.
    void deleteAtFront(std::size_t b, std::size_t e)
    {
        while (!ahead_.empty() && ahead_.front().b < e) {
            const Hole h = ahead_.front();
            ahead_.pop_front();
            if (h.e <= b) {
                pushBehind(h);
            } else {
                b = std::min(b, h.b);
                e = std::max(e, h.e);
            }
        }
        pushBehind({b, e});
        front_ = e;
    }

    // Deletes [b, e) ahead of the front, with b after every hole ahead that it does not cover.
    void deleteAhead(std::size_t b, std::size_t e)
    {
        while (!ahead_.empty() && ahead_.back().e >= b) {
            b = std::min(b, ahead_.back().b);
            e = std::max(e, ahead_.back().e);
            ahead_.pop_back();
        }
        ahead_.push_back({b, e});
    }

    // Ranges of the text's own positions as positions of live(): a position moves back by the
    // bytes deleted before it.
    std::vector<TTextRange> mapped(const std::vector<TTextRange>& ranges) const
    {
        std::vector<Hole> holes(behind_.begin(), behind_.end());
        holes.insert(holes.end(), ahead_.begin(), ahead_.end());
        std::vector<std::size_t> deletedBefore(holes.size() + 1, 0); // bytes deleted by holes[0..k)
        for (std::size_t k = 0; k < holes.size(); ++k)
            deletedBefore[k + 1] = deletedBefore[k] + (holes[k].e - holes[k].b);
        const auto map = [&](std::size_t p) {
            // The first hole that ends after p: p lies in it or before it.
            const auto it =
                std::upper_bound(holes.begin(), holes.end(), p, [](std::size_t v, const Hole& h) { return v < h.e; });
            const std::size_t k = static_cast<std::size_t>(it - holes.begin());
            const std::size_t clipped = it != holes.end() && p > it->b ? it->b : p;
            return clipped - deletedBefore[k];
        };
        std::vector<TTextRange> out;
        out.reserve(ranges.size());
        for (const TTextRange& r : ranges)
            out.emplace_back(map(r.first), map(r.second));
        return out;
    }

    std::string live() const
    {
        std::string out;
        out.reserve(t_.size());
        std::size_t p = 0;
        const auto writeHole = [&](const Hole& h) {
            out.append(t_.substr(p, h.b - p));
            p = h.e;
        };
        for (const Hole& h : behind_) writeHole(h);
        for (const Hole& h : ahead_) writeHole(h);
        out.append(t_.substr(p));
        return out;
    }

private:
    template <typename List>
    static const Hole* search(const List& list, std::size_t p)
    {
        // Most look-ups fall near the front, past the last hole behind it or before the first ahead.
        if (list.empty() || p < list.front().b || p >= list.back().e) return nullptr;
        auto it = std::upper_bound(list.begin(), list.end(), p, [](std::size_t v, const Hole& h) { return v < h.b; });
        if (it == list.begin()) return nullptr;
        --it;
        return p < it->e ? &*it : nullptr;
    }

    // Holes behind the front all end by it and holes ahead all begin at or after it.
    const Hole* holeAt(std::size_t p) const { return p < front_ ? search(behind_, p) : search(ahead_, p); }

    // Where the next hole at or after live position p begins (size() when none).
    std::size_t nextHoleStart(std::size_t p) const
    {
        const auto first = [p](const auto& list) {
            auto it = std::lower_bound(list.begin(), list.end(), p, [](const Hole& h, std::size_t v) { return h.b < v; });
            return it == list.end() ? npos : it->b;
        };
        return std::min({p < front_ ? first(behind_) : npos, first(ahead_), t_.size()});
    }

    // A marker joined across holes starts before them: the hole that deletes it takes them in.
    void pushBehind(Hole h)
    {
        while (!behind_.empty() && behind_.back().e >= h.b) {
            h.b = std::min(h.b, behind_.back().b);
            h.e = std::max(h.e, behind_.back().e);
            behind_.pop_back();
        }
        behind_.push_back(h);
    }

    std::string_view t_;
    std::size_t front_ = 0;
    std::vector<Hole> behind_;
    std::deque<Hole> ahead_;
};

} // namespace

std::string ResolveTemplateBlocks(std::string_view text, std::string_view open, std::string_view close, bool keep,
                                  std::vector<TTextRange>* kept)
{
    std::vector<TTextRange> keptHere; // in the text's own positions
    if (kept)
        kept->clear();
    if (open.empty() || close.empty()) return std::string(text);
    THoledText t(text);
    // A deletion can join a marker from the bytes around it: searches resume this far before it.
    const std::size_t reach = std::max(open.size(), close.size()) - 1;
    // The first closing marker of the text as it stands (npos: none). Nothing before the front
    // holds one, apart from a marker joined by a deletion, which is looked for at each deletion.
    std::size_t closeEnd = npos;
    std::size_t c = t.find(0, close, closeEnd);
    // A closing marker that a deletion at `hole` may have joined, searched from `reach` live bytes
    // before it up to `limit`.
    const auto joinedClose = [&](std::size_t hole, std::size_t limit, std::size_t& end) {
        for (std::size_t p = t.nextLive(t.back(hole, reach)); p < limit && p < t.size(); p = t.nextLive(p + 1)) {
            end = t.matchAt(p, close);
            if (end != npos) return p;
        }
        return npos;
    };
    for (;;) {
        std::size_t openEnd = npos;
        const std::size_t o = t.find(t.back(t.front(), reach), open, openEnd);
        if (o == npos) break;
        if (c == npos) {
            // No closing marker: the opening markers go and the text between them stays.
            t.deleteAtFront(o, openEnd);
            std::size_t end = npos;
            const std::size_t joined = joinedClose(o, t.front(), end);
            if (joined != npos) {
                c = joined;
                closeEnd = end;
            }
            continue;
        }
        // A closing marker before the first opening one pairs with nothing, now or later.
        if (c < o) break;
        if (!keep || c < openEnd) {
            // The whole block goes (markers that share their "#" hold no content).
            t.deleteAtFront(o, closeEnd);
            c = t.find(t.back(t.front(), reach), close, closeEnd);
            continue;
        }
        // The content stays, trimmed: the opening marker goes with the blanks after it, the
        // closing marker with the blanks before it.
        std::size_t contentStart = openEnd;
        while (contentStart < c && blank(t.at(contentStart)))
            contentStart = t.nextLive(contentStart + 1);
        t.deleteAtFront(o, std::min(contentStart, c));
        std::size_t closeStart = c;
        for (std::size_t q = t.prevLive(c); q != npos && q >= t.front() && blank(t.at(q)); q = t.prevLive(q))
            closeStart = q;
        const std::size_t oldCloseEnd = closeEnd;
        t.deleteAhead(closeStart, oldCloseEnd);
        if (kept && t.front() < closeStart)
            keptHere.emplace_back(t.front(), closeStart);
        // The next closing marker: one joined at the front, else the first from the closing hole on
        // (the content between held none).
        std::size_t end = npos;
        c = joinedClose(o, t.front(), end);
        if (c != npos) {
            closeEnd = end;
        } else {
            c = t.find(t.back(closeStart, reach), close, closeEnd);
        }
    }
    if (kept)
        *kept = t.mapped(keptHere);
    return t.live();
}

} // namespace markup
