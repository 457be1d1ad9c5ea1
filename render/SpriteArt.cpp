/*
 * Turns a sprite name and a size into the text of an SVG picture. Svg drops the folders from the
 * name, raises the size to at least 1 and tries three sources in turn: the icon table, HomeArt,
 * then a chain of fixed names for panels, buttons, bars and cards. The first match wins, and a
 * name nobody knows gives nullopt. Icons from the table are written on a fixed 128 x 128 grid and
 * ignore the size, while the shapes of the chain are laid out in the caller's units.
 */
#include "render/SpriteArt.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>

#include "render/HomeArt.h"

namespace trilane {
namespace {

// The pattern may hold up to five conversions, and they must be floating-point ones such as %.1f,
// because every argument is a double. Arguments the pattern doesn't use are ignored. Output past
// 511 characters is cut off, so callers append colours and long paths to the result instead of
// formatting them.
std::string Format(const char* pattern, double a = 0, double b = 0, double c = 0, double d = 0, double e = 0) {
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, pattern, a, b, c, d, e);
  return buffer;
}

// The viewBox equals the size, so one unit in the body is one unit of w and h, and shapes can be
// placed with those numbers directly.
std::string Document(float w, float h, const std::string& body) {
  return Format("<svg xmlns='http://www.w3.org/2000/svg' width='%.1f' height='%.1f' viewBox='0 0 %.1f %.1f'>", w, h,
                w, h) +
         body + "</svg>";
}

std::string Icon(const std::string& body) {
  return "<svg xmlns='http://www.w3.org/2000/svg' width='128' height='128' viewBox='0 0 128 128'>" + body + "</svg>";
}

// The id must match the url(#...) in the body that follows. The coordinates run from 0 to 1 over
// the box of the shape being filled, so the top colour sits at that shape's upper edge whatever
// its height.
std::string Gradient(const char* id, const char* top, const char* bottom) {
  return std::string("<defs><linearGradient id='") + id + "' x1='0' y1='0' x2='0' y2='1'><stop offset='0' stop-color='" +
         top + "'/><stop offset='1' stop-color='" + bottom + "'/></linearGradient></defs>";
}

// A glossy rounded button: a darker rim below, the face, a light band on top.
std::string Button(float w, float h, const char* top, const char* bottom, const char* rim) {
  // A button 100 high gets a radius of 42 and a lip of 10. The caps take over at larger sizes: 48
  // from a height of about 115, and 12 from 120.
  const float r = std::min(h * 0.42f, 48.0f), lip = std::min(h * 0.1f, 12.0f);
  // Rim and face are equally tall, but the rim starts one lip lower, so only a strip of it shows
  // below the face. The light band is inset by half the radius on either side; the max keeps its
  // width from going negative on a button narrower than the radius.
  return Document(w, h,
                  Gradient("face", top, bottom) +
                      Format("<rect x='0' y='%.1f' width='%.1f' height='%.1f' rx='%.1f' fill='", lip, w, h - lip, r) +
                      rim + "'/>" +
                      Format("<rect x='0' y='0' width='%.1f' height='%.1f' rx='%.1f' fill='url(#face)'/>", w, h - lip,
                             r) +
                      Format("<rect x='%.1f' y='%.1f' width='%.1f' height='%.1f' rx='%.1f' fill='white' "
                             "fill-opacity='0.28'/>",
                             r * 0.5f, lip * 0.6f, std::max(0.0f, w - r), (h - lip) * 0.36f, r * 0.6f));
}

// The extra text lands inside the rect's tag, so it has to be whole attributes with a space in
// front, as panel-dark passes it.
std::string Rounded(float w, float h, float radius, const std::string& fill, const std::string& extra = "") {
  // Half the shorter side is the most a corner can take: radius 28 on a 40 x 200 shape becomes 20,
  // which makes the ends half circles.
  const float r = std::min({radius, w / 2, h / 2});
  return Document(w, h, Format("<rect x='0' y='0' width='%.1f' height='%.1f' rx='%.1f' fill='", w, h, r) + fill + "'" +
                            extra + "/>");
}

// An on/off switch: a pill with the knob at its right end (green) or left end (grey).
std::string Switch(float w, float h, bool on) {
  // The knob shares its centre with the pill's round end and stays 7 units inside it. At 120 x 60
  // it has a radius of 23 and sits at x 90 when on and at x 30 when off.
  const float r = h / 2, knob = r - 7;
  return Document(w, h,
                  Gradient("g", on ? "#8ef05a" : "#8c93a8", on ? "#2fae2a" : "#5a6078") +
                      Format("<rect x='0' y='0' width='%.1f' height='%.1f' rx='%.1f' fill='url(#g)' stroke='#000' "
                             "stroke-opacity='0.25' stroke-width='3'/>",
                             w, h, r) +
                      Format("<circle cx='%.1f' cy='%.1f' r='%.1f' fill='white'/>", on ? w - r : r, r, knob));
}

// Both outlines are drawn on the icons' 128 grid around x 64. AdPoster reuses the star and relies
// on 64, 64 being its middle, so a change to the path shows there as well.
const char* kStarPath = "M64 8 L80 44 L120 48 L90 75 L99 116 L64 95 L29 116 L38 75 L8 48 L48 44 Z";
const char* kHeartPath = "M64 114 C20 84 6 60 10 40 C14 20 34 10 50 16 C58 19 62 26 64 32 C66 26 70 19 78 16 "
                         "C94 10 114 20 118 40 C122 60 108 84 64 114 Z";

// The simulated ad network's poster: our own game on a night-sky card, three lanes running
// to the horizon under a big play button, stars around it.
std::string AdPoster(float w, float h) {
  const float r = std::min({40.0f, w / 2, h / 2});
  std::string body =
      Format("<rect x='0' y='0' width='%.1f' height='%.1f' rx='%.1f' fill='#ff7a3c'/>", w, h, r);
  // The night sky darkens in bands towards the top.
  const char* bands[] = {"#c8478a", "#7a2f9c", "#3a1f8e"};
  // Each band starts at the top edge, and they end at 0.62, 0.48 and 0.34 of the height. The
  // tallest must come first, because a later band paints over the upper part of the one before;
  // the other way round only one would show.
  for (int band = 0; band < 3; ++band) {
    const float bottom = h * (0.62f - 0.14f * static_cast<float>(band));
    body += Format("<rect x='0' y='0' width='%.1f' height='%.1f' rx='%.1f' fill='", w, bottom, r) + bands[band] + "'/>";
  }
  const float horizon = h * 0.45f, cx = w / 2;
  // Four edges at -1.5, -0.5, 0.5 and 1.5 bound the three lanes. On a card 900 wide the outer ones
  // run from 54 off the middle at the horizon to 405 off it at the bottom, and they stop one
  // corner radius above the card's edge.
  for (int edge = 0; edge < 4; ++edge) {
    const float across = static_cast<float>(edge) - 1.5f;
    body += Format("<line x1='%.1f' y1='%.1f' x2='%.1f' y2='%.1f' stroke='white' stroke-opacity='0.55' "
                   "stroke-width='6'/>",
                   cx + across * w * 0.04f, horizon, cx + across * w * 0.3f, h - r);
  }
  // The triangle reaches 0.3 of the radius to the left and 0.5 to the right, which leaves its
  // centre of mass almost on the disc's centre: (-0.3 - 0.3 + 0.5) / 3 is about -0.03. Its path
  // needs six numbers and Format takes five, so it is joined from three pieces.
  const float playY = horizon * 0.62f, playR = w * 0.17f;
  body += Format("<circle cx='%.1f' cy='%.1f' r='%.1f' fill='#ffd25e' stroke='white' stroke-width='8'/>", cx, playY, playR) +
          Format("<path d='M%.1f %.1f ", cx - playR * 0.3f, playY - playR * 0.45f) +
          Format("L%.1f %.1f ", cx + playR * 0.5f, playY) +
          Format("L%.1f %.1f Z' fill='#7a2f9c'/>", cx - playR * 0.3f, playY + playR * 0.45f);
  // Each row is x and y as fractions of the card, then a size. A size of 1 keeps the path's own
  // scale on a card 900 wide; 0.8 on one 450 wide gives 0.40. The inner shift by -64 acts first,
  // so a star is scaled about its middle and not about its corner.
  const float stars[][3] = {{0.12f, 0.1f, 1}, {0.86f, 0.16f, 0.8f}, {0.18f, 0.4f, 0.6f}, {0.82f, 0.42f, 0.7f}};
  for (const auto& star : stars)
    body += Format("<g transform='translate(%.1f %.1f) scale(%.2f)'>", w * star[0], h * star[1], star[2] * w / 900) +
            "<path d='" + kStarPath + "' transform='translate(-64 -64)' fill='#fff27a'/></g>";
  return Document(w, h, body);
}

// The result screen's card: a white body under a coloured header band that holds the stars.
std::string ResultCard(float w, float h, const char* top, const char* bottom) {
  // The band is 300 high on a card of 1000 and stops growing at 360, from a height of 1200.
  const float r = std::min({44.0f, w / 2, h / 2}), band = std::min(360.0f, h * 0.3f);
  // The layers depend on their order. The dark rectangle goes first and shows as a shadow 14 units
  // deep below the body. The header's rectangle is rounded at all four corners, so a plain one
  // over its last r units squares off the lower two, and a faint 10-unit line then marks the
  // band's lower edge.
  return Document(w, h,
                  Gradient("g", top, bottom) +
                      Format("<rect x='0' y='8' width='%.1f' height='%.1f' rx='%.1f' fill='#0a0e22' "
                             "fill-opacity='0.45'/>",
                             w, h - 8, r) +
                      Format("<rect x='0' y='0' width='%.1f' height='%.1f' rx='%.1f' fill='#f4f6fb'/>", w, h - 14, r) +
                      Format("<rect x='0' y='0' width='%.1f' height='%.1f' rx='%.1f' fill='url(#g)'/>", w, band, r) +
                      Format("<rect x='0' y='%.1f' width='%.1f' height='%.1f' fill='url(#g)'/>", band - r, w, r) +
                      Format("<rect x='0' y='%.1f' width='%.1f' height='10' fill='#000' fill-opacity='0.12'/>", band, w));
}

using IconArt = std::function<std::string()>;

const std::map<std::string, IconArt, std::less<>>& Icons() {
  // Built on the first call and kept. The entries are functions, so an icon's text is put together
  // only when it is asked for, and std::less<> lets a string_view be looked up without making a
  // std::string.
  static const std::map<std::string, IconArt, std::less<>> icons = {
      {"star",
       [] {
         // Each icon is a document of its own, so the id g can be used again in the others.
         return Icon(Gradient("g", "#fff27a", "#ffb400") + "<path d='" + kStarPath +
                     "' fill='url(#g)' stroke='#c56a00' stroke-width='7' stroke-linejoin='round'/>"
                     "<path d='M64 24 L75 48 L100 51 L64 60 Z' fill='white' fill-opacity='0.45'/>");
       }},
      {"star-silver",
       [] {
         return Icon(Gradient("g", "#ffffff", "#a9b4c8") + "<path d='" + kStarPath +
                     "' fill='url(#g)' stroke='#6b7690' stroke-width='6' stroke-linejoin='round'/>");
       }},
      {"star-empty",
       [] {
         // The explicit std::string is needed because two C strings can't be joined with a plus.
         return Icon(std::string("<path d='") + kStarPath +
                     "' fill='#000' fill-opacity='0.28' stroke='#ffffff' stroke-opacity='0.55' stroke-width='6' "
                     "stroke-linejoin='round'/>");
       }},
      {"heart",
       [] {
         return Icon(Gradient("g", "#ff6b7d", "#d6143a") + "<path d='" + kHeartPath +
                     "' fill='url(#g)' stroke='#8a0a24' stroke-width='6' stroke-linejoin='round'/>"
                     "<ellipse cx='40' cy='38' rx='12' ry='8' fill='white' fill-opacity='0.6'/>");
       }},
      {"heart-empty",
       [] {
         return Icon(std::string("<path d='") + kHeartPath +
                     "' fill='#000' fill-opacity='0.3' stroke='#ffffff' stroke-opacity='0.5' stroke-width='6'/>");
       }},
      {"coin",
       [] {
         // The face is 2 units smaller than the rim and 4 higher, so the rim ends at 120 and the
         // face at 114, which leaves a dark edge at the bottom only.
         return Icon(Gradient("g", "#ffe45c", "#f09a00") +
                     "<circle cx='64' cy='64' r='56' fill='#b86200'/><circle cx='64' cy='60' r='54' fill='url(#g)'/>"
                     "<circle cx='64' cy='60' r='38' fill='none' stroke='#c77700' stroke-width='6'/>"
                     "<path d='M64 36 L71 52 L88 53 L75 64 L79 81 L64 72 L49 81 L53 64 L40 53 L57 52 Z' "
                     "fill='#fff6b0'/>");
       }},
      {"pause",
       [] {
         // A dark disc with a light rim reads on pale and on dark skies alike.
         return Icon("<circle cx='64' cy='64' r='56' fill='#151a33' fill-opacity='0.78' stroke='white' "
                     "stroke-opacity='0.9' stroke-width='6'/>"
                     "<rect x='42' y='36' width='16' height='56' rx='5' fill='white'/>"
                     "<rect x='70' y='36' width='16' height='56' rx='5' fill='white'/>");
       }},
      {"play", [] { return Icon("<path d='M44 28 L100 64 L44 100 Z' fill='white' stroke='white' stroke-width='10' "
                                "stroke-linejoin='round'/>"); }},
      {"home",
       [] {
         return Icon("<path d='M64 18 L112 60 L98 60 L98 108 L74 108 L74 80 L54 80 L54 108 L30 108 L30 60 L16 60 Z' "
                     "fill='white' stroke='white' stroke-width='6' stroke-linejoin='round'/>");
       }},
      {"replay",
       [] {
         return Icon("<path d='M64 22 A42 42 0 1 1 24 76' fill='none' stroke='white' stroke-width='16' "
                     "stroke-linecap='round'/><path d='M64 2 L90 24 L64 44 Z' fill='white'/>");
       }},
      {"close",
       [] {
         return Icon("<path d='M32 32 L96 96 M96 32 L32 96' stroke='white' stroke-width='20' "
                     "stroke-linecap='round'/>");
       }},
      {"settings",
       [] {
         // Eight copies of one tooth, turned in steps of 45 degrees about the centre. A tooth
         // reaches down to y 34 and the disc starts at y 26, so the disc, drawn afterwards, hides
         // the inner ends. The hole is a darker spot, not an opening.
         std::string teeth;
         for (int i = 0; i < 8; ++i)
           teeth += Format("<rect x='54' y='6' width='20' height='28' rx='5' fill='white' "
                           "transform='rotate(%.0f 64 64)'/>",
                           i * 45.0);
         return Icon(teeth + "<circle cx='64' cy='64' r='38' fill='white'/><circle cx='64' cy='64' r='16' "
                             "fill='#000' fill-opacity='0.35'/>");
       }},
      {"lock",
       [] {
         // The shackle's legs end at y 58 and the body starts at 56; the body is drawn over them,
         // so no gap shows.
         return Icon("<path d='M40 58 L40 42 A24 24 0 0 1 88 42 L88 58' fill='none' stroke='white' "
                     "stroke-width='14'/><rect x='26' y='56' width='76' height='60' rx='12' fill='white'/>"
                     "<circle cx='64' cy='82' r='9' fill='#000' fill-opacity='0.4'/>");
       }},
      {"video",
       [] {
         return Icon("<rect x='10' y='34' width='80' height='60' rx='12' fill='white'/>"
                     "<path d='M92 54 L120 36 L120 92 L92 74 Z' fill='white'/>"
                     "<path d='M40 50 L64 64 L40 78 Z' fill='#000' fill-opacity='0.4'/>");
       }},
      {"music",
       [] {
         // The note heads line up with the outside of their stems: 38 + 18 is 56, as is 50 plus
         // half the stroke of 12, and the second pair meets at 112.
         return Icon("<path d='M50 96 L50 26 L106 14 L106 82' fill='none' stroke='white' stroke-width='12'/>"
                     "<ellipse cx='38' cy='98' rx='18' ry='14' fill='white'/>"
                     "<ellipse cx='94' cy='86' rx='18' ry='14' fill='white'/>");
       }},
      {"speaker",
       [] {
         // The waves need fill='none', since SVG fills even an open path with black by default.
         return Icon("<path d='M18 48 L42 48 L72 22 L72 106 L42 80 L18 80 Z' fill='white' stroke='white' "
                     "stroke-width='6' stroke-linejoin='round'/><path d='M86 44 Q100 64 86 84 M98 32 Q122 64 98 96' "
                     "fill='none' stroke='white' stroke-width='9' stroke-linecap='round'/>");
       }},
      {"vibrate",
       [] {
         return Icon("<rect x='40' y='16' width='48' height='96' rx='10' fill='none' stroke='white' stroke-width='9'/>"
                     "<circle cx='64' cy='96' r='5' fill='white'/><path d='M22 42 L14 54 L22 66 L14 78 M106 42 L114 54 "
                     "L106 66 L114 78' fill='none' stroke='white' stroke-width='7' stroke-linecap='round' "
                     "stroke-linejoin='round'/>");
       }},
      {"check",
       [] {
         return Icon("<path d='M22 66 L52 96 L108 34' fill='none' stroke='white' stroke-width='20' "
                     "stroke-linecap='round' stroke-linejoin='round'/>");
       }},
      {"plus",
       [] { return Icon("<path d='M64 24 L64 104 M24 64 L104 64' stroke='white' stroke-width='22' stroke-linecap='round'/>"); }},
      {"sword",
       [] {
         return Icon("<path d='M100 10 L118 10 L118 28 L52 94 L34 76 Z' fill='#e8eef8' stroke='#7d8aa0' "
                     "stroke-width='4'/><path d='M26 70 L58 102' stroke='#f2b632' stroke-width='14' "
                     "stroke-linecap='round'/><path d='M36 92 L16 112' stroke='#8a5a2b' stroke-width='14' "
                     "stroke-linecap='round'/>");
       }},
      {"bow",
       [] {
         // The curve passes well inside its control point: with ends at x 30 and control at 120,
         // the bow's belly is at x 75.
         return Icon("<path d='M30 10 Q120 64 30 118' fill='none' stroke='#a8672e' stroke-width='12' "
                     "stroke-linecap='round'/><path d='M30 10 L30 118' stroke='#f4f0e6' stroke-width='4'/>"
                     "<path d='M18 64 L112 64' stroke='#f4f0e6' stroke-width='6'/>"
                     "<path d='M118 64 L98 52 L98 76 Z' fill='#dfe6ee'/>");
       }},
      {"target",
       [] {
         // The ticks run in to 26, while the middle ring's outer edge is at 64 - 36 - 4 = 24, so
         // they join it without a gap.
         return Icon(Gradient("g", "#ffd25e", "#ff8a1f") +
                     "<circle cx='64' cy='64' r='58' fill='url(#g)' stroke='#ffffff' stroke-width='6'/>"
                     "<circle cx='64' cy='64' r='36' fill='none' stroke='white' stroke-width='8'/>"
                     "<circle cx='64' cy='64' r='12' fill='white'/>"
                     "<path d='M64 2 L64 26 M64 102 L64 126 M2 64 L26 64 M102 64 L126 64' stroke='white' "
                     "stroke-width='8'/>");
       }},
      {"hand",
       [] {
         return Icon("<path d='M52 120 L40 84 Q34 70 44 66 Q52 64 56 74 L58 80 L58 20 Q58 10 68 10 Q78 10 78 20 "
                     "L78 58 L98 62 Q112 66 110 80 L104 120 Z' fill='white' stroke='#333' stroke-width='5' "
                     "stroke-linejoin='round'/>");
       }},
      {"arrow-down",
       [] {
         return Icon("<path d='M44 8 L84 8 L84 60 L110 60 L64 118 L18 60 L44 60 Z' fill='white' stroke='#ff9f1c' "
                     "stroke-width='8' stroke-linejoin='round'/>");
       }},
      {"arrow-up",
       [] {
         // The same path as arrow-down, turned half round about the grid's centre; a change of
         // shape belongs in both.
         return Icon("<path d='M44 8 L84 8 L84 60 L110 60 L64 118 L18 60 L44 60 Z' fill='white' stroke='#ff9f1c' "
                     "stroke-width='8' stroke-linejoin='round' transform='rotate(180 64 64)'/>");
       }},
      {"glow",
       [] {
         // Gradient only makes linear ones, so this radial one is written out. It reaches zero
         // opacity exactly at the circle's edge, which therefore can't be seen.
         return Icon("<defs><radialGradient id='g'><stop offset='0' stop-color='white' stop-opacity='0.9'/>"
                     "<stop offset='1' stop-color='white' stop-opacity='0'/></radialGradient></defs>"
                     "<circle cx='64' cy='64' r='64' fill='url(#g)'/>");
       }},
  };
  return icons;
}

// "a/b/star" gives "star", and a name without a slash comes back whole. The result points into the
// argument's characters and is valid only as long as they are.
std::string_view BaseName(std::string_view name) {
  const size_t slash = name.find_last_of('/');
  return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

}  // namespace

// True only for names in the icon table or claimed by HomeArt; a shape such as "panel" can have
// art in Svg without being in the table.
bool SpriteArt::IsIcon(std::string_view name) { return Icons().contains(BaseName(name)) || HomeArt::IsIcon(BaseName(name)); }

std::optional<std::string> SpriteArt::Svg(std::string_view fullName, float w, float h) {
  const std::string_view name = BaseName(fullName);
  // A width or height of zero or less would give an empty or invalid drawing, so everything below
  // can count on at least 1.
  w = std::max(w, 1.0f);
  h = std::max(h, 1.0f);
  // The table is asked before HomeArt and the names below, so a new entry there hides a like-named
  // drawing further down.
  if (const auto icon = Icons().find(name); icon != Icons().end()) return icon->second();
  if (std::optional<std::string> home = HomeArt::Svg(name, w, h)) return home;
  if (name == "rounded") return Rounded(w, h, 28, "white");
  if (name == "ad-poster") return AdPoster(w, h);
  if (name == "result-win") return ResultCard(w, h, "#ffcf4a", "#ff8a1f");
  if (name == "result-lose") return ResultCard(w, h, "#7c8cff", "#4b4fc9");
  // The light face is inset by 6 at the sides and 4 at the top and ends 10 above the bottom, so
  // the dark sheet beneath shows as a border that is heaviest below.
  if (name == "panel")
    return Document(w, h,
                    Gradient("g", "#ffffff", "#e9eef6") +
                        Format("<rect x='0' y='0' width='%.1f' height='%.1f' rx='%.1f' fill='#1c2440' "
                               "fill-opacity='0.35'/>",
                               w, h, std::min({40.0f, w / 2, h / 2})) +
                        Format("<rect x='6' y='4' width='%.1f' height='%.1f' rx='%.1f' fill='url(#g)'/>", w - 12,
                               h - 14, std::min({36.0f, w / 2, h / 2})));
  if (name == "panel-dark") return Rounded(w, h, 36, "#10142a", " fill-opacity='0.72'");
  // The colours are the face's top, the face's bottom and the rim, in that order.
  if (name == "button") return Button(w, h, "#ffffff", "#dfe4ec", "#9aa3b5");
  if (name == "button-green") return Button(w, h, "#8ef05a", "#35b82c", "#1f7a1a");
  if (name == "button-blue") return Button(w, h, "#6fd0ff", "#2a7fe8", "#1a4fa0");
  if (name == "button-orange") return Button(w, h, "#ffd060", "#ff8a1f", "#b85400");
  if (name == "button-red") return Button(w, h, "#ff8a8a", "#e8343c", "#9c1820");
  if (name == "button-purple") return Button(w, h, "#d49bff", "#8a44e8", "#55209c");
  if (name == "button-yellow") return Button(w, h, "#fff38a", "#ffc61a", "#b88400");
  if (name == "bar")
    return Document(w, h, Format("<rect x='0' y='0' width='%.1f' height='%.1f' rx='%.1f' fill='#000' "
                                 "fill-opacity='0.35' stroke='white' stroke-opacity='0.6' stroke-width='4'/>",
                                 w, h, h / 2));
  // A nearly empty bar can be narrower than it is high, so the radius follows the shorter side: 10
  // x 30 gets 5 and keeps round ends.
  if (name == "bar-fill")
    return Document(w, h,
                    Gradient("g", "#ffffff", "#d8d8d8") +
                        Format("<rect x='0' y='0' width='%.1f' height='%.1f' rx='%.1f' fill='url(#g)'/>", w, h,
                               std::min(h / 2, w / 2)));
  if (name == "circle") return Document(w, h, Format("<ellipse cx='%.1f' cy='%.1f' rx='%.1f' ry='%.1f' fill='white'/>", w / 2, h / 2, w / 2, h / 2));
  if (name == "switch-on" || name == "switch-off") return Switch(w, h, name == "switch-on");
  // A stroke lies half on each side of its outline, so the radii give up 5 for a stroke of 10: in
  // a 100 x 100 box the ring covers radii 40 to 50 and just touches the edges.
  if (name == "ring")
    return Document(w, h, Format("<ellipse cx='%.1f' cy='%.1f' rx='%.1f' ry='%.1f' fill='none' stroke='white' "
                                 "stroke-width='%.1f'/>",
                                 w / 2, h / 2, w / 2 - 5, h / 2 - 5, 10));
  return std::nullopt;
}

}  // namespace trilane
