#include "terminal/record_search.h"

#include <QChar>
#include <algorithm>

namespace wirevane {

namespace {

// Each character by its simple case folding, as a search without regard to case compares them;
// a character and its folding take the same number of units, so places in it are places in the
// text.
std::u16string Folded(std::u16string_view text)
{
    std::u16string folded(text);
    for (std::size_t at = 0; at < folded.size(); ++at) {
        const char16_t unit = folded[at];
        if (QChar::isHighSurrogate(unit) && at + 1 < folded.size() &&
            QChar::isLowSurrogate(folded[at + 1])) {
            const char32_t character =
                QChar::toCaseFolded(QChar::surrogateToUcs4(unit, folded[at + 1]));
            folded[at] = QChar::highSurrogate(character);
            folded[++at] = QChar::lowSurrogate(character);
        } else {
            folded[at] = static_cast<char16_t>(QChar::toCaseFolded(char32_t{unit}));
        }
    }
    return folded;
}

// For each length of a beginning of the needle, the length of the longest beginning that is also
// an end of it, shorter than itself.
std::vector<std::size_t> Borders(std::u16string_view needle)
{
    std::vector<std::size_t> borders(needle.size() + 1, 0);
    std::size_t border = 0;
    for (std::size_t length = 2; length <= needle.size(); ++length) {
        while (border > 0 && needle[border] != needle[length - 1])
            border = borders[border];
        if (needle[border] == needle[length - 1])
            ++border;
        borders[length] = border;
    }
    return borders;
}

} // namespace

// Knuth, Morris and Pratt's search: the text is read once, whatever the needle. The library's
// own search compares the whole needle again at almost every place when both repeat one letter,
// and a pasted needle of a few thousand characters held the window for seconds at each key.
std::vector<TextMatch> FindAll(std::u16string_view text, std::u16string_view needle, bool matchCase,
                               std::size_t limit)
{
    std::vector<TextMatch> matches;
    if (needle.empty())
        return matches;
    std::u16string foldedText;
    std::u16string foldedNeedle;
    if (!matchCase) {
        foldedText = Folded(text);
        foldedNeedle = Folded(needle);
        text = foldedText;
        needle = foldedNeedle;
    }
    const std::vector<std::size_t> borders = Borders(needle);
    std::size_t matched = 0;
    for (std::size_t at = 0; at < text.size() && matches.size() < limit; ++at) {
        while (matched > 0 && needle[matched] != text[at])
            matched = borders[matched];
        if (needle[matched] == text[at])
            ++matched;
        if (matched == needle.size()) {
            matches.push_back({at + 1 - needle.size(), needle.size()});
            // Matches do not overlap: the next one starts after this one.
            matched = 0;
        }
    }
    return matches;
}

std::optional<std::size_t> StepFrom(const std::vector<TextMatch>& matches, std::size_t place,
                                    bool forward)
{
    if (matches.empty())
        return std::nullopt;
    const auto startsAfter = [](std::size_t at, const TextMatch& match) {
        return at < match.start;
    };
    if (forward) {
        const auto next = std::upper_bound(matches.begin(), matches.end(), place, startsAfter);
        return next == matches.end() ? 0 : std::size_t(next - matches.begin());
    }
    const auto notBefore =
        std::lower_bound(matches.begin(), matches.end(), place,
                         [](const TextMatch& match, std::size_t at) { return match.start < at; });
    return notBefore == matches.begin() ? matches.size() - 1
                                        : std::size_t(notBefore - matches.begin()) - 1;
}

} // namespace wirevane
