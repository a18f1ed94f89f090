/*
 * Turns the words of a setup line into contours of vertices and arcs, and derives from those the
 * host's polygon memo and a zone's area and perimeter. The name and options are read up to `poly`;
 * the rest goes to the outline parser, which refuses short contours, repeated neighbours and
 * impossible arcs. The geometry functions do no such checks and rely on contours that passed them.
 * When parsing fails, the output may already be partly filled, so callers must look at the
 * returned bool first.
 */
#include "SetupShapes.h"

#include <cmath>

namespace {

// Returns false so that a parser can store the reason and leave in one statement; why must not be
// null.
bool Fail(std::string* why, const std::string& text)
{
    *why = text;
    return false;
}

// A quoted word is never a keyword, so an element may be named "poly" if the name is in quotes.
bool IsWord(const Scenario::Word& word, const char* text) { return !word.quoted && word.text == text; }

}  // namespace

bool ParseOutline(const std::vector<Scenario::Word>& words, std::size_t k, bool holes, ShapeContours* contours,
                  std::string* why)
{
    // Drops earlier contents and starts one empty outline, so back() is valid throughout the loop.
    contours->assign(1, {});
    while (k < words.size()) {
        std::vector<ShapeVertex>& contour = contours->back();
        if (IsWord(words[k], "hole")) {
            if (!holes) return Fail(why, "a polyline has no holes");
            // A `hole` ends the contour before it, so that one is checked here; the last contour
            // is checked after the loop.
            if (contour.size() < 3) return Fail(why, "an outline or hole has fewer than three vertices");
            contours->emplace_back();
            ++k;
            continue;
        }
        if (IsWord(words[k], "arc")) {
            double angle = 0.0;
            if (contour.empty()) return Fail(why, "`arc` before the first vertex of an outline");
            // An arc is kept on the vertex where its edge starts: in `4 0 arc 90 4 3` it belongs
            // to (4, 0). Zero means a straight edge, which is why an explicit angle of 0 is
            // refused below; otherwise this test would miss a second arc.
            if (contour.back().arc != 0.0) return Fail(why, "two arcs on one edge");
            if (k + 1 >= words.size() || !Scenario::ParseNumber(words[k + 1].text, &angle)) {
                return Fail(why, "`arc` without its angle");
            }
            // At 360 degrees the sine of half the sweep is zero and the radius could not be
            // computed from the chord.
            if (angle == 0.0 || std::fabs(angle) >= 360.0) return Fail(why, "an arc of " + words[k + 1].text + " degrees");
            contour.back().arc = angle;
            k += 2;
            continue;
        }
        ShapeVertex vertex;
        if (k + 1 >= words.size() || !Scenario::ParseNumber(words[k].text, &vertex.x) ||
            !Scenario::ParseNumber(words[k + 1].text, &vertex.y)) {
            return Fail(why, "\"" + words[k].text + "\" is not a vertex");
        }
        if (!contour.empty() && contour.back().x == vertex.x && contour.back().y == vertex.y) {
            return Fail(why, "a vertex repeats the one before it");
        }
        contour.push_back(vertex);
        k += 2;
    }
    if (contours->back().size() < 3) return Fail(why, "an outline or hole has fewer than three vertices");
    return true;
}

std::string SetupShapeForm(const std::string& kind)
{
    const std::string options = kind == "zone" ? " [no NO] [id ID] [category CAT] [held N]" : " [id ID] [held N]";
    const std::string holes = kind == "polyline" ? "" : " [hole X Y …]";
    return "`setup " + kind + " NAME" + options + " story S poly X Y [arc A] X Y …" + holes + "`";
}

bool ParseSetupShape(const std::vector<Scenario::Word>& words, SetupShape* shape, std::string* why)
{
    *shape = SetupShape();
    shape->kind = words.at(0).text;
    // An unquoted `poly` in second place means the name was left out.
    if (words.size() < 2 || IsWord(words[1], "poly")) return Fail(why, "the " + shape->kind + " has no name");
    shape->name = words[1].text;
    std::size_t k = 2;
    bool storyGiven = false;
    while (k < words.size() && !IsWord(words[k], "poly")) {
        const std::string& option = words[k].text;
        const bool zoneOnly = option == "no" || option == "category";
        // Options may come in any order, and a repeated one overwrites the earlier value. `no` and
        // `category` are refused unless the kind is zone.
        if (words[k].quoted ||
            !(option == "story" || option == "id" || option == "held" || (zoneOnly && shape->kind == "zone"))) {
            return Fail(why, "unknown word \"" + option + "\" before poly");
        }
        if (k + 1 >= words.size()) return Fail(why, "`" + option + "` without its value");
        if (option == "held") {
            double member = 0.0;
            // Only whole numbers pass, so the cast to int below loses nothing.
            if (!Scenario::ParseNumber(words[k + 1].text, &member) || member < 0 || member > 32767 ||
                member != std::floor(member)) {
                return Fail(why, "`held` needs a team member's number from 0");
            }
            shape->held = static_cast<int>(member);
            k += 2;
            continue;
        }
        // The check above let only known options through, so the last branch can only be
        // `category`.
        std::string& value = option == "story" ? shape->story
                           : option == "id"    ? shape->id
                           : option == "no"    ? shape->number
                                               : shape->category;
        value = words[k + 1].text;
        // Tracks the word rather than the text, so an empty quoted story still counts as given.
        storyGiven = storyGiven || option == "story";
        k += 2;
    }
    if (!storyGiven) return Fail(why, "the " + shape->kind + " has no story");
    if (k >= words.size()) return Fail(why, "the " + shape->kind + " has no outline");
    return ParseOutline(words, k + 1, shape->kind != "polyline", &shape->contours, why);
}

bool SplitStory(const std::string& word, std::string* name, double* level)
{
    const std::size_t at = word.rfind('@');
    if (at == std::string::npos || at == 0) return false;
    *name = word.substr(0, at);
    return Scenario::ParseNumber(word.substr(at + 1), level);
}

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double DegreesToRadians = Pi / 180.0;

// The radius of the arc of the sweep (radians) over the chord.
double ArcRadius(double chord, double sweep) { return chord / (2.0 * std::sin(std::fabs(sweep) / 2.0)); }

}  // namespace

// The shoelace sum gives twice the signed area of the straight-edged polygon; each arc then adds
// or takes away the circular segment between it and its chord. A chord of 2 with a sweep of 180
// degrees has radius 1 and a segment of π/2. The formula also holds for sweeps above 180 degrees.
double ContourArea(const std::vector<ShapeVertex>& contour)
{
    double twice = 0.0;
    double segments = 0.0;
    for (std::size_t i = 0; i < contour.size(); ++i) {
        const ShapeVertex& p = contour[i];
        // The modulo joins the last vertex to the first, since contours here are not closed by a
        // repeated point.
        const ShapeVertex& q = contour[(i + 1) % contour.size()];
        twice += p.x * q.y - q.x * p.y;
        if (p.arc != 0.0) {
            const double sweep = std::fabs(p.arc) * DegreesToRadians;
            const double r = ArcRadius(std::hypot(q.x - p.x, q.y - p.y), sweep);
            // A counter-clockwise arc bulges to the right of its edge: outward on a counter-clockwise contour.
            segments += (p.arc > 0.0 ? 1.0 : -1.0) * r * r / 2.0 * (sweep - std::sin(sweep));
        }
    }
    return twice / 2.0 + segments;
}

double ContourLength(const std::vector<ShapeVertex>& contour)
{
    double length = 0.0;
    for (std::size_t i = 0; i < contour.size(); ++i) {
        const ShapeVertex& p = contour[i];
        const ShapeVertex& q = contour[(i + 1) % contour.size()];
        const double chord = std::hypot(q.x - p.x, q.y - p.y);
        if (p.arc == 0.0) {
            length += chord;
        } else {
            const double sweep = std::fabs(p.arc) * DegreesToRadians;
            // Arc length is radius times sweep in radians; the direction of the arc does not
            // matter.
            length += ArcRadius(chord, sweep) * sweep;
        }
    }
    return length;
}

// Index 0 of coords and pends is a filler, and each later pends entry is the index of a contour's
// closing point. A triangle with a triangular hole fills coords 1 to 4 and 5 to 8, giving pends 0,
// 4, 8.
HostMemo OutlineMemo(const ShapeContours& contours)
{
    HostMemo memo;
    memo.coords.push_back(API_Coord{0.0, 0.0});
    memo.pends.push_back(0);
    for (const std::vector<ShapeVertex>& contour : contours) {
        const auto first = static_cast<Int32>(memo.coords.size());
        for (const ShapeVertex& vertex : contour) {
            const auto index = static_cast<Int32>(memo.coords.size());
            memo.coords.push_back(API_Coord{vertex.x, vertex.y});
            // For the last vertex, index + 1 is the closing point added after the loop, so an arc
            // on the closing edge needs no special case.
            if (vertex.arc != 0.0) memo.parcs.push_back(API_PolyArc{index, index + 1, vertex.arc * Pi / 180.0});
        }
        memo.coords.push_back(memo.coords[static_cast<std::size_t>(first)]);
        memo.pends.push_back(static_cast<Int32>(memo.coords.size() - 1));
    }
    return memo;
}

API_ElementQuantity ZoneQuantities(const ShapeContours& contours)
{
    API_ElementQuantity quantities = {};
    // Absolute values make the result independent of the direction in which contours are drawn. A
    // 4 by 3 outline with a 1 by 1 hole gives area 11 and perimeter 14 + 4 = 18. There must be at
    // least one contour.
    quantities.zone.area = std::fabs(ContourArea(contours.front()));
    for (std::size_t k = 1; k < contours.size(); ++k) quantities.zone.area -= std::fabs(ContourArea(contours[k]));
    for (const auto& contour : contours) quantities.zone.perimeter += ContourLength(contour);
    return quantities;
}
