/*
 * Builds SVG text for the home screen's pictures on demand and hands it back as a string. Svg
 * looks a name up among the icons first, which are drawn in a fixed 128 by 128 box, and then among
 * the rows, glow and sheet, which are laid out from the width and height it is given. The pieces
 * are made by small helpers that join shape strings, with gradients defined in front and referred
 * to by id. Shapes later in the string paint over earlier ones, so the order of the appends is the
 * layering.
 */
#include "render/HomeArt.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <map>

namespace trilane {
namespace {

// Fills up to six numbers into a pattern. All of them arrive as double, so a pattern may only use
// floating conversions such as %.1f, and unused trailing values are ignored. The result is cut at
// 639 characters, which is why long bodies and colour strings are joined with + outside it.
std::string Format(const char* pattern, double a = 0, double b = 0, double c = 0, double d = 0, double e = 0,
                   double f = 0) {
  char buffer[640];
  std::snprintf(buffer, sizeof buffer, pattern, a, b, c, d, e, f);
  return buffer;
}

// The viewBox equals the size, so one unit in the body is one pixel of the requested picture. The
// body is appended rather than formatted, so its length is not bound by Format's buffer and a
// percent sign in it would stay as it is.
std::string Document(float w, float h, const std::string& body) {
  return Format("<svg xmlns='http://www.w3.org/2000/svg' width='%.1f' height='%.1f' viewBox='0 0 %.1f %.1f'>", w, h, w,
                h) +
         body + "</svg>";
}

std::string Icon(const std::string& body) {
  return "<svg xmlns='http://www.w3.org/2000/svg' width='128' height='128' viewBox='0 0 128 128'>" + body + "</svg>";
}

// The coordinates are fractions of the painted shape's box, so one gradient fits a shape of any
// size: top to bottom by default, left to right when horizontal. Shapes refer to it as url(#id),
// so ids must differ within one document.
std::string Linear(const char* id, const char* from, const char* to, bool horizontal = false) {
  return std::string("<linearGradient id='") + id + (horizontal ? "' x1='0' y1='0' x2='1' y2='0'>" : "' x1='0' y1='0' x2='0' y2='1'>") +
         "<stop offset='0' stop-color='" + from + "'/><stop offset='1' stop-color='" + to + "'/></linearGradient>";
}

// A song row: a soft shadow, the face in the type's colours, a glossy top band and a rim.
struct RowLook {
  const char* left;
  const char* right;
  const char* rim;
  bool dashed;
};

std::string Row(float w, float h, const RowLook& look) {
  // The corner radius follows the height up to a limit: a row 100 high gets 30, one 200 high gets
  // 44 instead of 60.
  const float r = std::min(h * 0.3f, 44.0f);
  std::string body = "<defs>" + Linear("face", look.left, look.right, true) + Linear("gloss", "#ffffff", "#ffffff") + "</defs>";
  // The shadow runs from y = 8 to h and the face from 2 to h - 10. At a height of 100 that is 8 to
  // 100 against 2 to 90, so a strip of 10 shows below the face.
  body += Format("<rect x='4' y='8' width='%.1f' height='%.1f' rx='%.1f' fill='#05030f' fill-opacity='0.45'/>", w - 8,
                 h - 8, r);
  body += Format("<rect x='2' y='2' width='%.1f' height='%.1f' rx='%.1f' fill='url(#face)'/>", w - 4, h - 12, r);
  // The band is inset by 0.6 of the radius at both ends to stay clear of the rounded corners: with
  // r = 30 it starts at 18 and is w - 36 wide.
  body += Format("<rect x='%.1f' y='6' width='%.1f' height='%.1f' rx='%.1f' fill='white' fill-opacity='0.12'/>", r * 0.6,
                 w - r * 1.2, (h - 12) * 0.38, r * 0.5);
  // The stroke is centred on its path, so 4 units of width on an edge at 3 cover 1 to 5 and stay
  // inside the picture.
  body += Format("<rect x='3' y='3' width='%.1f' height='%.1f' rx='%.1f' fill='none' stroke='", w - 6, h - 14, r) +
          look.rim + "' stroke-width='4'" + (look.dashed ? " stroke-dasharray='18 12'" : "") + "/>";
  return Document(w, h, body);
}

// A record: grooves on black vinyl, a coloured label with the scenery's emblem off-centre so
// the turn shows.
std::string Disc(const char* label, const char* labelDark, const std::string& emblem) {
  // The vinyl keeps its lighter tone out to 55% of the radius and darkens from there to the edge.
  std::string body = "<defs><radialGradient id='v'><stop offset='0.55' stop-color='#2a2438'/>"
                     "<stop offset='1' stop-color='#0c0a14'/></radialGradient>" +
                     Linear("l", label, labelDark) + "</defs>";
  body += "<circle cx='64' cy='64' r='62' fill='url(#v)'/>";
  // The grooves have radii 56, 49, 42 and 35, all outside the label's 28.
  for (int i = 0; i < 4; ++i) body += Format("<circle cx='64' cy='64' r='%.0f' fill='none' stroke='#5a5070' stroke-width='1.5' stroke-opacity='0.7'/>", 56 - 7.0 * i);
  // The shine is an arc on the upper left only.
  body += "<path d='M20 34 A52 52 0 0 1 64 12' fill='none' stroke='white' stroke-opacity='0.35' stroke-width='6' stroke-linecap='round'/>";
  body += "<circle cx='64' cy='64' r='28' fill='url(#l)' stroke='white' stroke-opacity='0.5' stroke-width='2'/>";
  // The emblem's origin sits at y = 50, 14 units above the centre the record turns about.
  body += "<g transform='translate(64 50)'>" + emblem + "</g>";
  // The spindle hole comes last so that it stays visible over the label and an emblem that reaches
  // down to it.
  body += "<circle cx='64' cy='64' r='4' fill='#0c0a14'/>";
  return Icon(body);
}

// The rim circle has the same radius as the face but lies 6 units lower, so it shows as a lip: the
// face ends at y = 120 and the rim at 126.
std::string RoundButton(const char* top, const char* bottom, const char* rim) {
  return Icon("<defs>" + Linear("g", top, bottom) +
              "</defs><circle cx='64' cy='68' r='58' fill='" + rim +
              "'/><circle cx='64' cy='62' r='58' fill='url(#g)'/>"
              "<ellipse cx='64' cy='32' rx='38' ry='18' fill='white' fill-opacity='0.3'/>");
}

using Art = std::function<std::string()>;

// Scenery emblems, drawn round (0, 0) within about 12 units.
const std::array<std::string, 6> kEmblems = {
    "<path d='M0 -11 Q11 -4 0 11 Q-11 -4 0 -11 Z' fill='#e8ffd8'/>",                                   // meadow leaf
    "<circle r='7' fill='#fff3c4'/><path d='M0 -13 L0 -9 M0 9 L0 13 M-13 0 L-9 0 M9 0 L13 0' stroke='#fff3c4' stroke-width='3'/>",  // sun
    "<path d='M0 -12 L0 12 M-10 -6 L10 6 M-10 6 L10 -6' stroke='white' stroke-width='3' stroke-linecap='round'/>",  // snowflake
    "<path d='M0 -12 Q9 0 5 8 Q0 14 -5 8 Q-9 0 0 -12 Z' fill='#ffe08a'/>",                              // flame
    "<path d='M0 -12 L8 0 L0 12 L-8 0 Z' fill='#e8dcff'/>",                                              // crystal
    "<circle cx='0' cy='-6' r='5' fill='#fff0f6'/><circle cx='6' cy='2' r='5' fill='#fff0f6'/><circle cx='-6' cy='2' r='5' fill='#fff0f6'/><circle r='3' fill='#ffd166'/>",  // blossom
};

// The table is made on the first call and kept. It holds functions, so an icon's text is put
// together only when it is asked for. The transparent std::less<> lets a string_view be looked up
// without making a string first.
const std::map<std::string, Art, std::less<>>& Icons() {
  static const std::map<std::string, Art, std::less<>> icons = {
      {"disc1", [] { return Disc("#7bd46a", "#2f8f3a", kEmblems[0]); }},
      {"disc2", [] { return Disc("#ffb45e", "#e0662a", kEmblems[1]); }},
      {"disc3", [] { return Disc("#a8dcff", "#4a8fd8", kEmblems[2]); }},
      {"disc4", [] { return Disc("#ff6a4a", "#a0201c", kEmblems[3]); }},
      {"disc5", [] { return Disc("#a97bff", "#4a2a9c", kEmblems[4]); }},
      {"disc6", [] { return Disc("#ffa8cf", "#e0568f", kEmblems[5]); }},
      {"trash",
       [] {
         return Icon("<path d='M30 36 L98 36' stroke='white' stroke-width='10' stroke-linecap='round'/>"
                     "<path d='M52 36 L54 22 L74 22 L76 36' fill='none' stroke='white' stroke-width='8' stroke-linejoin='round'/>"
                     "<path d='M38 46 L44 112 L84 112 L90 46 Z' fill='white'/>"
                     "<path d='M56 58 L57 100 M72 58 L71 100' stroke='#00000055' stroke-width='6' stroke-linecap='round'/>");
       }},
      {"video-badge",
       [] {
         return Icon("<circle cx='64' cy='64' r='58' fill='#e8343c' stroke='white' stroke-width='8'/>"
                     "<path d='M50 38 L92 64 L50 90 Z' fill='white'/>");
       }},
      {"plus-badge",
       [] {
         return Icon("<circle cx='64' cy='64' r='58' fill='#35b82c' stroke='white' stroke-width='8'/>"
                     "<path d='M64 36 L64 92 M36 64 L92 64' stroke='white' stroke-width='16' stroke-linecap='round'/>");
       }},
      {"coin-pile",
       [] {
         std::string body = "<defs>" + Linear("c", "#ffe680", "#f0a818") + "</defs>";
         // Five coins from the bottom up, 12 units apart, with faces at y = 108 to 60. Each dark
         // ellipse lies 4 units below its face and reads as the coin's edge. Going upwards
         // matters, because a higher coin must cover the one under it.
         for (int i = 0; i < 5; ++i)
           body += Format("<ellipse cx='%.0f' cy='%.0f' rx='30' ry='11' fill='#b87a00'/><ellipse cx='%.0f' cy='%.0f' rx='30' ry='11' fill='url(#c)'/>",
                          40, 112 - 12.0 * i, 40, 108 - 12.0 * i);
         for (int i = 0; i < 3; ++i)
           body += Format("<ellipse cx='%.0f' cy='%.0f' rx='30' ry='11' fill='#b87a00'/><ellipse cx='%.0f' cy='%.0f' rx='30' ry='11' fill='url(#c)'/>",
                          88, 112 - 12.0 * i, 88, 108 - 12.0 * i);
         // The upright coin is added after both stacks, so it stands in front of them.
         body += "<circle cx='66' cy='42' r='30' fill='#b87a00'/><circle cx='66' cy='38' r='30' fill='url(#c)'/>"
                 "<circle cx='66' cy='38' r='20' fill='none' stroke='#fff6c0' stroke-width='4'/>";
         return Icon(body);
       }},
      {"round-yellow", [] { return RoundButton("#fff38a", "#ffb31a", "#a86c00"); }},
      {"round-purple", [] { return RoundButton("#d49bff", "#7a34e0", "#461a8c"); }},
  };
  return icons;
}

}  // namespace

bool HomeArt::IsIcon(std::string_view name) { return Icons().contains(name); }

std::optional<std::string> HomeArt::Svg(std::string_view name, float w, float h) {
  // Icons ignore the width and height; the caller has to scale the square picture.
  if (const auto icon = Icons().find(name); icon != Icons().end()) return icon->second();
  if (name == "row-open") return Row(w, h, {"#3a2f86", "#5b3fb0", "#8f7cff", false});
  if (name == "row-video") return Row(w, h, {"#5a1f7a", "#a0307e", "#ff7ad0", false});
  if (name == "row-currency") return Row(w, h, {"#6a4410", "#a0701c", "#ffd25e", false});
  if (name == "row-upload") return Row(w, h, {"#124a6a", "#1f7a9a", "#7ee8ff", true});
  if (name == "row-glow") {  // a soft bright rim that shows round a row
    // Both outlines share one path shape: a translucent stroke 14 wide gives the halo, and a thin
    // opaque one over it gives the bright line.
    const float r = std::min(h * 0.32f, 50.0f);
    return Document(w, h,
                    Format("<rect x='6' y='6' width='%.1f' height='%.1f' rx='%.1f' fill='none' stroke='#ffd84a' "
                           "stroke-opacity='0.55' stroke-width='14'/>",
                           w - 12, h - 12, r) +
                        Format("<rect x='9' y='9' width='%.1f' height='%.1f' rx='%.1f' fill='none' stroke='#fff6c0' "
                               "stroke-width='5'/>",
                               w - 18, h - 18, r * 0.9));
  }
  if (name == "sheet") {  // rounded at the top only, with a light edge
    // Half the width is the upper limit, so the edge line from r to w - r never runs backwards: a
    // sheet 100 wide gets r = 50 and a line of no length.
    const float r = std::min(60.0f, w / 2);
    // The first rectangle rounds all four corners. The second starts at y = r and squares off the
    // bottom two: with r = 60 and a height of 200 it covers 60 to 200.
    return Document(w, h,
                    Format("<rect x='0' y='0' width='%.1f' height='%.1f' rx='%.1f' fill='white'/>", w, h, r) +
                        Format("<rect x='0' y='%.1f' width='%.1f' height='%.1f' fill='white'/>", r, w, h - r) +
                        Format("<path d='M%.1f 3 L%.1f 3' stroke='#b9a8ff' stroke-width='5'/>", r, w - r));
  }
  return std::nullopt;
}

}  // namespace trilane
