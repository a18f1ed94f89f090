#include "SetupShapes.h"

#include <cmath>

namespace {

bool Fail(std::string* why, const std::string& text)
{
    *why = text;
    return false;
}

bool IsWord(const Scenario::Word& word, const char* text) { return !word.quoted && word.text == text; }

// Reads the outline after `poly`: pairs of numbers, `arc A` after a vertex, `hole` before each hole.
bool ParseContours(const std::vector<Scenario::Word>& words, std::size_t k, SetupShape* shape, std::string* why)
{
    shape->contours.assign(1, {});
    while (k < words.size()) {
        std::vector<ShapeVertex>& contour = shape->contours.back();
        if (IsWord(words[k], "hole")) {
            if (shape->kind == "polyline") return Fail(why, "a polyline has no holes");
            if (contour.size() < 3) return Fail(why, "an outline or hole has fewer than three vertices");
            shape->contours.emplace_back();
            ++k;
            continue;
        }
        if (IsWord(words[k], "arc")) {
            double angle = 0.0;
            if (contour.empty()) return Fail(why, "`arc` before the first vertex of an outline");
            if (contour.back().arc != 0.0) return Fail(why, "two arcs on one edge");
            if (k + 1 >= words.size() || !Scenario::ParseNumber(words[k + 1].text, &angle)) {
                return Fail(why, "`arc` without its angle");
            }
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
    if (shape->contours.back().size() < 3) return Fail(why, "an outline or hole has fewer than three vertices");
    return true;
}

}  // namespace

std::string SetupShapeForm(const std::string& kind)
{
    const std::string options = kind == "zone" ? " [no NO] [id ID] [category CAT]" : " [id ID]";
    const std::string holes = kind == "polyline" ? "" : " [hole X Y …]";
    return "`setup " + kind + " NAME" + options + " story S poly X Y [arc A] X Y …" + holes + "`";
}

bool ParseSetupShape(const std::vector<Scenario::Word>& words, SetupShape* shape, std::string* why)
{
    *shape = SetupShape();
    shape->kind = words.at(0).text;
    if (words.size() < 2 || IsWord(words[1], "poly")) return Fail(why, "the " + shape->kind + " has no name");
    shape->name = words[1].text;
    std::size_t k = 2;
    bool storyGiven = false;
    while (k < words.size() && !IsWord(words[k], "poly")) {
        const std::string& option = words[k].text;
        const bool zoneOnly = option == "no" || option == "category";
        if (words[k].quoted || !(option == "story" || option == "id" || (zoneOnly && shape->kind == "zone"))) {
            return Fail(why, "unknown word \"" + option + "\" before poly");
        }
        if (k + 1 >= words.size()) return Fail(why, "`" + option + "` without its value");
        std::string& value = option == "story" ? shape->story
                           : option == "id"    ? shape->id
                           : option == "no"    ? shape->number
                                               : shape->category;
        value = words[k + 1].text;
        storyGiven = storyGiven || option == "story";
        k += 2;
    }
    if (!storyGiven) return Fail(why, "the " + shape->kind + " has no story");
    if (k >= words.size()) return Fail(why, "the " + shape->kind + " has no outline");
    return ParseContours(words, k + 1, shape, why);
}

bool SplitStory(const std::string& word, std::string* name, double* level)
{
    const std::size_t at = word.rfind('@');
    if (at == std::string::npos || at == 0) return false;
    *name = word.substr(0, at);
    return Scenario::ParseNumber(word.substr(at + 1), level);
}

namespace {

constexpr double DegreesToRadians = 3.14159265358979323846 / 180.0;

// The radius of the arc of the sweep (radians) over the chord.
double ArcRadius(double chord, double sweep) { return chord / (2.0 * std::sin(std::fabs(sweep) / 2.0)); }

}  // namespace

double ContourArea(const std::vector<ShapeVertex>& contour)
{
    double twice = 0.0;
    double segments = 0.0;
    for (std::size_t i = 0; i < contour.size(); ++i) {
        const ShapeVertex& p = contour[i];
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
            length += ArcRadius(chord, sweep) * sweep;
        }
    }
    return length;
}
