#pragma once
// What partshelf remembers of its window between runs, in the user's settings.
namespace partshelf {

// Whether the preview pane was open when the user last switched it; closed at first.
bool previewPaneShown();
void setPreviewPaneShown(bool shown);

// Whether the list's tiles show each part whole, scaled to fit; the fixed-scale sketch at first.
bool wholePartTiles();
void setWholePartTiles(bool whole);

}  // namespace partshelf
