// What the window manager offers for a window of fixed size: move, minimise, maximise and close,
// but no resize (no Resize in its window menu, no size readout at a dragged edge).
#pragma once

class QWidget;

// Says so through the Motif window-manager hints, which can take resize away without maximise.
// Needs the native window, still unmapped; does nothing off X11, and nothing under Openbox, which
// would take maximise away with resize.
void OfferNoResize(QWidget& window);
