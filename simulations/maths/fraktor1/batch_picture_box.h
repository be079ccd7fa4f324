// A picture box whose drawing calls can share one painting pass. The run time sets up
// (and takes down) its painting for every single call, which costs more than a pixel
// of the picture itself; between BeginBatch and EndBatch the set-up happens once and
// the box is asked to repaint once, at the end. Nothing else may draw on the box
// (clearing, the focus rectangle) and no event may run during a batch.
#pragma once

#include "platform/forms/picture_box.h"

namespace fraktor1 {

class BatchPictureBox : public forms::PictureBox {
 public:
  using forms::PictureBox::PictureBox;
  ~BatchPictureBox() override { EndBatch(); }

  void BeginBatch() { batching_ = true; }
  void EndBatch() {
    batching_ = false;
    if (held_) {
      held_ = nullptr;
      forms::PictureBox::endDrawing();
    }
  }

  // Ends the batch when it leaves its scope.
  class Batch {
   public:
    explicit Batch(BatchPictureBox& box) : box_(box) { box_.BeginBatch(); }
    ~Batch() { box_.EndBatch(); }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    BatchPictureBox& box_;
  };

 protected:
  QPainter* beginDrawing() override {
    if (!batching_) return forms::PictureBox::beginDrawing();
    if (!held_) held_ = forms::PictureBox::beginDrawing();
    return held_;
  }
  void endDrawing() override {
    if (!batching_) forms::PictureBox::endDrawing();
  }

 private:
  bool batching_ = false;
  QPainter* held_ = nullptr;
};

}  // namespace fraktor1
