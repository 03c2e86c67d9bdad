#pragma once
// The previews of a document's parts, kept beside the document and keyed by each part's identity,
// never by its name: a rename leaves the picture as it is, new data is drawn again. A picture is
// drawn when the reader reads its part, when the part is listed or its data changes, or when it
// is asked for and not kept (after a change of the preview ratio, say). The cache follows its
// document as an observer; emptying the document, reading into it or having it take over another
// one forgets every picture.
#include <cstdint>
#include <string_view>
#include <vector>

#include "libcore/document.h"
#include "libcore/preview_drawer.h"
#include "libcore/render_error.h"
#include "toolkit/drawing_buffer.h"
#include "toolkit/preview_image.h"

namespace libcore {

class PreviewCache final : private DocumentObserver {
 public:
  // Pictures of document's parts drawn by drawer at ratio.
  PreviewCache(Document& document, PreviewDrawer drawer, std::int16_t ratio = 1);
  ~PreviewCache() override;
  PreviewCache(const PreviewCache&) = delete;
  PreviewCache& operator=(const PreviewCache&) = delete;

  // The preview ratio: 1 to 10 pixels per unit of a part's coordinates.
  std::int16_t ratio() const { return ratio_; }
  // Forgets every picture: each is drawn at the new ratio when next asked for.
  void setRatio(std::int16_t ratio);
  // Draws with this drawer from now on, forgetting every picture as setRatio does.
  void setDrawer(PreviewDrawer drawer);
  // Draws every listed part that has no picture yet, in list order.
  void drawAll();

  // The picture of the part at pos, drawn now unless it is kept; nullptr when the part's data
  // does not draw.
  const toolkit::PreviewImage* previewOf(int pos);
  // Draws data now as the picture of the part with this identity and keeps it, or keeps the
  // error. The reader draws every part it reads so: a part that does not draw stops the read.
  RenderError draw(PartId id, std::u16string_view data);

  // Takes over the pictures other drew for a document this cache's document has since adopted.
  void adopt(PreviewCache&& other);

  // The buffer the last picture was drawn in.
  const toolkit::DrawingBuffer& drawingBuffer() const { return buffer_; }
  // The pictures kept, 0 .. pictureCount() - 1 in the order they were first drawn, each with the
  // identity of its part.
  int pictureCount() const { return static_cast<int>(owners_.size()); }
  PartId pictureOwner(int index) const { return owners_[index]; }
  const toolkit::PreviewImage& picture(int index) const {
    return blocks_[index / kPicturesPerBlock][index % kPicturesPerBlock];
  }

 private:
  // Pictures are kept in blocks that never move: tens of thousands are drawn at every open.
  static constexpr int kPicturesPerBlock = 256;

  struct Record {
    bool drawn = false;
    RenderError error = RenderError::None;
    std::int32_t picture = -1;  // its index once drawn
  };

  void entriesAboutToReset() override;
  void entryInserted(int pos) override;
  void entryDataChanged(int pos) override;
  void forget();

  Document& document_;
  PreviewDrawer drawer_;
  std::int16_t ratio_;
  toolkit::DrawingBuffer buffer_;
  std::vector<std::vector<toolkit::PreviewImage>> blocks_;  // each of kPicturesPerBlock capacity
  std::vector<PartId> owners_;                              // by picture
  std::vector<Record> records_;                             // by identity
};

}  // namespace libcore
