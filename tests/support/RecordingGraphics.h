#pragma once
// A Graphics that draws nothing and remembers every primitive call, so layout
// and drawing code can be checked without a GL context. It follows the matrix
// calls too, so a call's position on screen and the nesting are known.
#include <array>
#include <string>
#include <vector>

#include "Graphics.h"

// Fields an op does not use keep their defaults: zero, a null texture, and a scale of 1.
struct GraphicsCall {
  std::string op;
  float x = 0, y = 0, w = 0, h = 0;  // position and size, as the slot got them
  float extra = 0;                   // angle, line width, thickness ...
  Texture* texture = nullptr;
  SourceRect source;
  Color color;
  float screenX = 0, screenY = 0;  // x and y through the translations and scales in force
  float scaleX = 1, scaleY = 1;    // the scales in force: w and h on the screen are w * scaleX, h * scaleY
  float z = 0;                     // the drawing depth in force
};

class RecordingGraphics : public Graphics {
 public:
  using Graphics::drawImage;
  using Graphics::drawImageOutline;
  using Graphics::drawImageOutlineTextured;
  using Graphics::drawRect;
  using Graphics::fillRect;
  using Graphics::nop;

  // add returns a reference into this vector, so that reference is only valid until the next
  // recorded call, because push_back may reallocate.
  std::vector<GraphicsCall> calls;

  // Matrix state: what translate and scale have made of the origin, and the
  // push depth (the deepest reached, too).
  float offsetX() const { return ox_; }
  float offsetY() const { return oy_; }
  float scaleX() const { return sx_; }
  float scaleY() const { return sy_; }
  // Counts the pushMatrix calls not yet popped.
  int depth() const { return static_cast<int>(stack_.size()); }
  int maxDepth() const { return maxDepth_; }

  // Returns copies in recorded order, or an empty vector if op never occurred.
  std::vector<GraphicsCall> callsOf(const std::string& op) const {
    std::vector<GraphicsCall> out;
    for (const GraphicsCall& c : calls)
      if (c.op == op) out.push_back(c);
    return out;
  }

  void loadIdentity() override { add("loadIdentity"); }
  void clear() override { add("clear"); }
  // The projection size lands in w and h, and the third argument is dropped.
  void setProjection2D(int w, int h, int) override { add("setProjection2D", 0, 0, w, h); }
  void setProjection3D(int w, int h, int) override { add("setProjection3D", 0, 0, w, h); }
  void nop() override {}
  void fillRect(int x, int y, int w, int h, const Color& c) override {
    add("fillRect", x, y, w, h).color = c;
  }
  void drawRect(float x, float y, float w, float h, float lw, const Color& c, bool) override {
    // The op name drawRectF keeps this float overload apart from the int one, recorded as
    // drawRect.
    GraphicsCall& call = add("drawRectF", x, y, w, h);
    call.extra = lw;
    call.color = c;
  }
  // static_cast truncates toward zero (3.7 becomes 3), and the int overload then records the op as
  // drawRect.
  void drawRect(const Rect5& r, const Color& c, bool s) override {
    drawRect(static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width),
             static_cast<int>(r.height), c, s);
  }
  void drawRect(int x, int y, int w, int h, const Color& c, bool) override {
    add("drawRect", x, y, w, h).color = c;
  }
  void drawCircle(float cx, float cy, float r, float, const Color&) override {
    // The radius goes into both w and h, while thickness and color are not kept.
    add("drawCircle", cx, cy, r, r);
  }
  void drawEllipse(float cx, float cy, float rx, float ry, float, const Color&) override {
    add("drawEllipse", cx, cy, rx, ry);
  }
  void drawImage(int x, int y, unsigned int w, unsigned int h, Texture* t, const SourceRect& s,
                 const Color& c) override {
    GraphicsCall& call = add("drawImage", x, y, static_cast<float>(w), static_cast<float>(h));
    call.texture = t;
    call.source = s;
    call.color = c;
  }
  void enableBlending(bool on) override { add("enableBlending").extra = on ? 1.0f : 0.0f; }
  void pushMatrix() override {
    add("pushMatrix");
    stack_.push_back({ox_, oy_, sx_, sy_});
    // maxDepth_ is a high-water mark, and pops never lower it.
    if (depth() > maxDepth_) maxDepth_ = depth();
  }
  void popMatrix() override {
    // Recorded before restoring, so this record carries the inner state; a pop with nothing pushed
    // is recorded and changes nothing.
    add("popMatrix");
    if (stack_.empty()) return;
    ox_ = stack_.back()[0];
    oy_ = stack_.back()[1];
    sx_ = stack_.back()[2];
    sy_ = stack_.back()[3];
    stack_.pop_back();
  }
  void drawLine(const Vec2& a, const Vec2& b, float w, bool, const Color& c, unsigned short,
                unsigned short) override {
    // Endpoint a goes into x and y, endpoint b into w and h, so screenX and screenY describe only
    // a.
    GraphicsCall& call = add("drawLine", a.x, a.y, b.x, b.y);
    call.extra = w;
    call.color = c;
  }
  void drawLine(const Vec3& a, const Vec3& b, float w, bool, const Color& c, unsigned short,
                unsigned short) override {
    // The z coordinates are dropped.
    GraphicsCall& call = add("drawLine3", a.x, a.y, b.x, b.y);
    call.extra = w;
    call.color = c;
  }
  void setScissor(int x, int y, int w, int h) override { add("setScissor", x, y, w, h); }
  void enableScissor(bool on, int) override { add("enableScissor").extra = on ? 1.0f : 0.0f; }
  void translate(float x, float y) override {
    add("translate", x, y);
    // The offset goes through the current scale: after scale(2,2), translate(10,5) moves the
    // origin by (20,10).
    ox_ += x * sx_;
    oy_ += y * sy_;
  }
  void rotate(float angle, float, float, float) override { add("rotate").extra = angle; }
  void scale(float sx, float sy) override {
    add("scale", sx, sy);
    // Scales multiply: scale(2,2) and then scale(0.5,1) leave sx_ at 1 and sy_ at 2.
    sx_ *= sx;
    sy_ *= sy;
  }
  void drawImageOutline(int x, int y, Texture* t, const Color& c, int thickness, float,
                        int w, int h, const SourceRect& s) override {
    GraphicsCall& call = add("drawImageOutline", x, y, w, h);
    call.texture = t;
    call.source = s;
    call.color = c;
    call.extra = static_cast<float>(thickness);
  }
  void drawImageOutlineTextured(int x, int y, Texture* mask, Texture*, int thickness, float,
                                int w, int h, const SourceRect& s) override {
    GraphicsCall& call = add("drawImageOutlineTextured", x, y, w, h);
    // Only the mask texture is kept, and no color is set.
    call.texture = mask;
    call.source = s;
    call.extra = static_cast<float>(thickness);
  }
  void fillTriangle(const Vec2& a, const Vec2& b, const Vec2&, const Color& c) override {
    // The third vertex is not recorded.
    add("fillTriangle", a.x, a.y, b.x, b.y).color = c;
  }
  void drawTexturedQuad(Texture* t, const Vec2& p1, const Vec2&, const Vec2& p3, const Vec2&,
                        const SourceRect& s, const Color& c) override {
    // Only the first and third points are kept, in x, y and w, h.
    GraphicsCall& call = add("drawTexturedQuad", p1.x, p1.y, p3.x, p3.y);
    call.texture = t;
    call.source = s;
    call.color = c;
  }

 private:
  template <typename A = float, typename B = float, typename C = float, typename D = float>
  GraphicsCall& add(const std::string& op, A x = 0, B y = 0, C w = 0, D h = 0) {
    GraphicsCall call;
    call.op = op;
    call.x = static_cast<float>(x);
    call.y = static_cast<float>(y);
    call.w = static_cast<float>(w);
    call.h = static_cast<float>(h);
    call.screenX = ox_ + call.x * sx_;
    call.screenY = oy_ + call.y * sy_;
    call.scaleX = sx_;
    call.scaleY = sy_;
    call.z = getDepth();
    calls.push_back(call);
    return calls.back();
  }

  float ox_ = 0.0f;
  float oy_ = 0.0f;
  float sx_ = 1.0f;
  float sy_ = 1.0f;
  int maxDepth_ = 0;
  // Each entry holds ox_, oy_, sx_ and sy_ in that order, as saved by pushMatrix.
  std::vector<std::array<float, 4>> stack_;
};
