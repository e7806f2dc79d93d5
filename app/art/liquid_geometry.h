#pragma once
#include <vector>

struct Point2 {
  float x = 0, y = 0;
};
using Polygon2 = std::vector<Point2>;

// Where a line meets one bottle's liquid, as fractions of the way from the line's start to its
// end: `enter` where it comes into the cavity, `stop` where it first touches the liquid (the
// surface, or the cavity's far wall when it passes through no liquid). `hit` is false when the
// line does not pass through the cavity (it misses it, or only touches it, as a line leaving a
// bottle's own lip does); a line starting inside enters at 0.
struct LineHit {
  bool hit = false;
  float enter = 0, stop = 0;
};

// The shapes of a bottle's liquid, in the liquid sprite's own frame: the cavity is the
// rectangle of width w and height h centred on the origin (its bottom edge the bottom of the
// liquid, its top edge the lip). Volumes are fractions of that rectangle's area. `up` is the
// unit direction, in that frame, that the liquid's surface faces: world up for a level surface
// (for a bottle turned by a degrees counter-clockwise, (sin a, cos a)).
class LiquidGeometry {
 public:
  // The surface offset c such that the part of the cavity with dot(up, p) <= c holds the given
  // fraction of the cavity's area (clamped to 0..1).
  static float LevelFor(float w, float h, Point2 up, float fraction);
  // The cavity between the volumes lo and hi (fractions, lo < hi), as a convex polygon.
  static Polygon2 Band(float w, float h, Point2 up, float lo, float hi);
  // The parts of the subject inside a convex clip polygon (both counter-clockwise).
  static Polygon2 ClipConvex(const Polygon2& subject, const Polygon2& clip);
  // The cavity's outline with rounded bottom corners (radius in the frame's units), counter-
  // clockwise.
  static Polygon2 RoundedCavity(float w, float h, float bottomRadius, int cornerSegments = 8);
  // The same three written into out, with the same arithmetic: once out and scratch (a polygon
  // of the caller's for the steps between; none of them may be the subject or the clip) have
  // grown, they allocate nothing.
  static void BandInto(float w, float h, Point2 up, float lo, float hi, Polygon2& out,
                       Polygon2& scratch);
  static void ClipConvexInto(const Polygon2& subject, const Polygon2& clip, Polygon2& out,
                             Polygon2& scratch);
  static void RoundedCavityInto(float w, float h, float bottomRadius, Polygon2& out,
                                int cornerSegments = 8);
  static float Area(const Polygon2& p);
  // The surface direction for a bottle turned by degrees (counter-clockwise) with the
  // levelling factor sarm (1 = level in the world, 0 = turned with the bottle).
  static Point2 SurfaceUp(float bottleDegrees, float sarm);

  // The polygon of each layer band [k*unit, (k+1)*unit] clipped at fill, k = 0..count-1 (empty
  // polygons for bands above the fill), clipped to the rounded cavity.
  // Where the line from a to b (in the frame) meets the liquid filling the given fraction of
  // the rounded cavity, its surface levelled as the liquid is drawn.
  static LineHit HitLine(Point2 a, Point2 b, float w, float h, Point2 up, float fill,
                         float bottomRadius);

  static std::vector<Polygon2> Layers(float w, float h, Point2 up, float fill, float unit,
                                      int count, float bottomRadius);
};
