/*
 * Passes each drawing, state and query call straight to a RecordingGraphics, so code under test
 * can be handed an object that is a ui::Graphics but not a RecordingGraphics. Arguments go through
 * in the same order and with the same types, and results come back untouched. The wrapper keeps no
 * clip, colour, font or offset of its own. State set through it therefore lands in the inner
 * object, and state set directly on the inner object shows through the getters here.
 */
#pragma once

#include "RecordingGraphics.h"

namespace test {

// A graphics without a transform: every call goes to a recording graphics behind it.
class PlainGraphics : public ui::Graphics {
public:
    // Binds to the caller's object without copying it, so the recording graphics has to outlive
    // this wrapper.
    explicit PlainGraphics(RecordingGraphics& inner) : m_inner(inner) {}

    // The override keyword makes the compiler reject a forwarder whose signature drifts from
    // ui::Graphics. A virtual with a default body that is added there without a forwarder here
    // would compile, yet its call would stop at the base class instead of being handed on.
    void clipRect(int x, int y, int w, int h) override { m_inner.clipRect(x, y, w, h); }
    void drawArc(int x, int y, int w, int h, int s, int a) override { m_inner.drawArc(x, y, w, h, s, a); }
    void drawImage(ui::Image* i, int x, int y) override { m_inner.drawImage(i, x, y); }
    void drawImage(ui::Image* i, int x, int y, int w, int h) override { m_inner.drawImage(i, x, y, w, h); }
    // The letters only mark positions: the eight numbers are handed on in the order they arrive,
    // so swapping two here would still compile.
    void drawImage(ui::Image* i, int a, int b, int c, int d, int e, int f, int g, int h) override
    {
        m_inner.drawImage(i, a, b, c, d, e, f, g, h);
    }
    // The int and float forms stay separate. Each hands on its arguments unconverted, so a call
    // made with floats is not rounded on its way to the inner object.
    void drawLine(int a, int b, int c, int d) override { m_inner.drawLine(a, b, c, d); }
    void drawLine(float a, float b, float c, float d) override { m_inner.drawLine(a, b, c, d); }
    void drawOval(int x, int y, int w, int h) override { m_inner.drawOval(x, y, w, h); }
    // The two arrays go on as bare pointers with their count; nothing is copied here, so they need
    // to stay valid for the length of the call.
    void drawPolygon(const int* xs, const int* ys, unsigned n) override { m_inner.drawPolygon(xs, ys, n); }
    void drawPolygon(const float* xs, const float* ys, unsigned n) override { m_inner.drawPolygon(xs, ys, n); }
    void drawPolyline(const int* xs, const int* ys, unsigned n) override { m_inner.drawPolyline(xs, ys, n); }
    void drawPolyline(const float* xs, const float* ys, unsigned n) override { m_inner.drawPolyline(xs, ys, n); }
    void drawRect(int x, int y, int w, int h) override { m_inner.drawRect(x, y, w, h); }
    void drawRoundRect(int x, int y, int w, int h, int a, int b) override { m_inner.drawRoundRect(x, y, w, h, a, b); }
    void drawString(const char* t, int x, int y) override { m_inner.drawString(t, x, y); }
    void drawString(const char* t, float x, float y) override { m_inner.drawString(t, x, y); }
    void fillArc(int x, int y, int w, int h, int s, int a) override { m_inner.fillArc(x, y, w, h, s, a); }
    void fillOval(int x, int y, int w, int h) override { m_inner.fillOval(x, y, w, h); }
    void fillPolygon(const int* xs, const int* ys, unsigned n) override { m_inner.fillPolygon(xs, ys, n); }
    void fillPolygon(const float* xs, const float* ys, unsigned n) override { m_inner.fillPolygon(xs, ys, n); }
    void fillRect(int x, int y, int w, int h) override { m_inner.fillRect(x, y, w, h); }
    void fillRoundRect(int x, int y, int w, int h, int a, int b) override { m_inner.fillRoundRect(x, y, w, h, a, b); }
    // The queries have no cached answer to fall back on: each one asks the inner object at the
    // time of the call.
    ui::Rectangle getClipBounds() const override { return m_inner.getClipBounds(); }
    ui::Color getColor() const override { return m_inner.getColor(); }
    // The pointer is the inner object's answer as it stands, so how long it stays valid is up to
    // that object and not to this wrapper.
    const bool* getColorMask() const override { return m_inner.getColorMask(); }
    ui::BlendFactor getDestinationBlendFactor() const override { return m_inner.getDestinationBlendFactor(); }
    ui::Font* getFont() const override { return m_inner.getFont(); }
    ui::FontMetrics getFontMetrics(const ui::Font& f) const override { return m_inner.getFontMetrics(f); }
    ui::FontMetrics getFontMetrics() const override { return m_inner.getFontMetrics(); }
    ui::LineMetrics getLineMetrics(const ui::Font& f) const override { return m_inner.getLineMetrics(f); }
    ui::LineMetrics getLineMetrics() const override { return m_inner.getLineMetrics(); }
    float getLineWidth() const override { return m_inner.getLineWidth(); }
    ui::PaintPattern* getPaintPattern() const override { return m_inner.getPaintPattern(); }
    ui::BlendFactor getSourceBlendFactor() const override { return m_inner.getSourceBlendFactor(); }
    ui::Rectangle getStringBounds(ui::Font* f, const char* t) const override { return m_inner.getStringBounds(f, t); }
    ui::Rectangle getStringBounds(const char* t) const override { return m_inner.getStringBounds(t); }
    bool hitClip(int x, int y, int w, int h) const override { return m_inner.hitClip(x, y, w, h); }
    bool isClipEnabled() const override { return m_inner.isClipEnabled(); }
    bool isColorModulateEnabled() const override { return m_inner.isColorModulateEnabled(); }
    bool isLineSmoothingEnabled() const override { return m_inner.isLineSmoothingEnabled(); }
    void setBlendFactors(ui::BlendFactor s, ui::BlendFactor d) override { m_inner.setBlendFactors(s, d); }
    void setClip(int x, int y, int w, int h) override { m_inner.setClip(x, y, w, h); }
    void setClip(const ui::Rectangle& r) override { m_inner.setClip(r); }
    void setClipEnabled(bool b) override { m_inner.setClipEnabled(b); }
    void setColor(const ui::Color& c) override { m_inner.setColor(c); }
    void setColorMask(bool r, bool g, bool b, bool a) override { m_inner.setColorMask(r, g, b, a); }
    void setColorModulateEnabled(bool b) override { m_inner.setColorModulateEnabled(b); }
    void setFont(ui::Font* f) override { m_inner.setFont(f); }
    void setLineSmoothingEnabled(bool b) override { m_inner.setLineSmoothingEnabled(b); }
    void setLineWidth(float w) override { m_inner.setLineWidth(w); }
    void setPaintPattern(ui::PaintPattern* p) override { m_inner.setPaintPattern(p); }
    // The offset is handed on and not remembered, so coordinates in later calls pass through
    // without it being added here.
    void translate(int x, int y) override { m_inner.translate(x, y); }
    void translate(float x, float y) override { m_inner.translate(x, y); }

private:
    // Not owned. Being a reference, it cannot be pointed at another object later, and a copy of
    // the wrapper would forward to the same one.
    RecordingGraphics& m_inner;
};

} // namespace test
