#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <vector>

#include "ui/graphics/AbstractGraphics.h"
#include "util/Ref.h"

namespace ui {

// A graphics that draws nothing: each drawing call and state change is stored as a command,
// to be replayed later, in recording order, into a real graphics. Measuring queries go to a
// target graphics set for the duration of the paint.
//
// Recorded on the main thread. Once finished it is not modified, so any one thread may replay
// it; the fonts, images and paints it retains keep what the commands point to alive.
class DeferredGraphics : public AbstractGraphics {
public:
    // One recorded call.
    class Command {
    public:
        explicit Command(int code);
        virtual ~Command();
        Command(const Command&) = delete;
        Command& operator=(const Command&) = delete;

        int getCode() const;
        // Makes the recorded call on the target. target2d and targetAbstract are the target
        // seen as those interfaces, or null when it is not one.
        virtual void replay(Graphics& target, Graphics2d* target2d, AbstractGraphics* targetAbstract) const = 0;

    private:
        int m_code;
    };

    DeferredGraphics();
    ~DeferredGraphics() override;
    DeferredGraphics(const DeferredGraphics&) = delete;
    DeferredGraphics& operator=(const DeferredGraphics&) = delete;

    using AbstractGraphics::drawImage;
    using AbstractGraphics::drawLine;
    using AbstractGraphics::drawString;
    using AbstractGraphics::getFontMetrics;
    using AbstractGraphics::getLineMetrics;
    using AbstractGraphics::getStringBounds;
    using AbstractGraphics::setClip;

    // Main thread. The graphics that measuring queries go to, not owned; null clears it.
    void setTarget(Graphics* target);
    // Plays the commands into the target in recording order. The list stays and may be
    // replayed again.
    void replay(Graphics& target) const;
    // While regions are present, drawing commands are dropped under a clip that meets none.
    void addRegion(const Rectangle& region);
    void clearRegions();

    void drawArc(int x, int y, int width, int height, int startAngle, int arcAngle) override;
    void drawImage(Image* image, int dx1, int dy1, int dx2, int dy2, int sx1, int sy1, int sx2, int sy2) override;
    void drawLine(float x1, float y1, float x2, float y2) override;
    void drawPolygon(const int* xs, const int* ys, unsigned int count) override;
    void drawPolygon(const float* xs, const float* ys, unsigned int count) override;
    void drawPolyline(const int* xs, const int* ys, unsigned int count) override;
    void drawPolyline(const float* xs, const float* ys, unsigned int count) override;
    void drawRect(int x, int y, int width, int height) override;
    void drawRoundRect(int x, int y, int width, int height, int arcWidth, int arcHeight) override;
    void drawString(const char* text, float x, float y) override;
    void fillArc(int x, int y, int width, int height, int startAngle, int arcAngle) override;
    void fillPolygon(const int* xs, const int* ys, unsigned int count) override;
    void fillPolygon(const float* xs, const float* ys, unsigned int count) override;
    void fillRect(int x, int y, int width, int height) override;
    void fillRoundRect(int x, int y, int width, int height, int arcWidth, int arcHeight) override;

    Rectangle getClipBounds() const override;
    Color getColor() const override;
    const bool* getColorMask() const override;
    BlendFactor getDestinationBlendFactor() const override;
    Font* getFont() const override;
    // The target's answer; zero metrics without a target.
    FontMetrics getFontMetrics(const Font& font) const override;
    LineMetrics getLineMetrics(const Font& font) const override;
    float getLineWidth() const override;
    PaintPattern* getPaintPattern() const override;
    BlendFactor getSourceBlendFactor() const override;
    // The target's answer; (0, 0, 0, 0) without a target.
    Rectangle getStringBounds(Font* font, const char* text) const override;
    bool isClipEnabled() const override;
    bool isColorModulateEnabled() const override;
    bool isLineSmoothingEnabled() const override;

    void setBlendFactors(BlendFactor source, BlendFactor destination) override;
    // Records the rectangle as given, so that the replay rebuilds exactly the same panel clip.
    void setClip(const Rectangle& clip) override;
    void setClipEnabled(bool enabled) override;
    void setColor(const Color& color) override;
    void setColorMask(bool red, bool green, bool blue, bool alpha) override;
    void setColorModulateEnabled(bool enabled) override;
    void setFont(Font* font) override;
    void setLineSmoothingEnabled(bool enabled) override;
    void setLineWidth(float width) override;
    void setPaintPattern(PaintPattern* pattern) override;

    // The target's answers when it has a transform; otherwise an empty configuration and the
    // identity.
    GraphicsConfiguration getDeviceConfiguration() const override;
    AffineTransform getFontTransform() const override;
    AffineTransform getTransform() const override;
    void setTransform(const AffineTransform& transform) override;

    Rectangle getPanelClip() const override;
    void setPanelClip(const Rectangle& panelClip) override;

private:
    class SetPanelClip;

    // Commands and the points and texts they copy live in blocks owned by the recorder, so
    // that a frame costs a few allocations rather than one or more per command.
    template <typename T, typename... Args>
    void record(Args&&... args);
    void* allocate(size_t size);
    template <typename T>
    const T* copyPoints(const T* xs, const T* ys, unsigned int count);
    const char* copyText(const char* text);
    void storePaintPattern(PaintPattern* clone);
    // Drawing commands are recorded only while this holds.
    bool isRecording() const;
    void storeClip(const Rectangle& panelClip);

    std::map<Font*, util::Ref<Font>> m_retainedFonts;
    std::map<Image*, util::Ref<Image>> m_retainedImages;
    std::vector<std::unique_ptr<PaintPattern>> m_paintPatterns;
    std::vector<Rectangle> m_regions;
    Graphics* m_target = nullptr;
    Graphics2d* m_target2d = nullptr;
    Font* m_font = nullptr;
    std::vector<Command*> m_commands;
    std::vector<std::unique_ptr<std::byte[]>> m_blocks;
    std::byte* m_free = nullptr;
    size_t m_room = 0;
    BlendFactor m_sourceBlendFactor = BLEND_FACTOR_SRC_ALPHA;
    BlendFactor m_destinationBlendFactor = BLEND_FACTOR_ONE_MINUS_SRC_ALPHA;
    bool m_colorMask[4] = {true, true, true, true};
    AffineTransform m_transform;
    Rectangle m_clip;
    float m_lineWidth = 1.0f;
    bool m_clipEnabled = false;
    bool m_recordingSuspended = false;
    bool m_colorModulateEnabled = false;
    bool m_lineSmoothingEnabled = true;
};

} // namespace ui
