// CCard: the turnable card of the small drills, a toolkit image showing its
// back or its face, with the game data of its pair. Every picture a card
// shows takes the library-wide card mask as its alpha plane, so all cards
// share one outline; the card's own back and face keep their alpha.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/graphics/Bitmap.h"
#include "shared/model/Forward.h"
#include "shared/ui/GraphicImage.h"

class CTransBitmap;

class CCard : public CGraphicImage {
 public:
  enum : uint32_t { kNothingShown = 0, kBackShown = 1, kFaceShown = 2 };

  explicit CCard(CGraphicComponent* parent);
  ~CCard() override;

  // The image takes its own copy of the back, masked; state 1.
  void ShowBack();
  // The same with the face; without a face, ShowBack.
  void ShowFace();
  // Brings the mask, the face and the back to the card's size.
  void FitBitmaps();

  // The mask every shown picture takes as alpha (null: none); the library
  // keeps it. The board replaces it at every deal.
  static TBitmap* CardMask();
  static void SetCardMask(std::unique_ptr<TBitmap> mask);

  std::unique_ptr<CTransBitmap> back;
  std::unique_ptr<CTransBitmap> face;
  uint32_t state = kNothingShown;
  CMultimediaExtended* ownItem = nullptr;      // the host's
  CMultimediaExtended* partnerItem = nullptr;  // the host's
  CCard* partner = nullptr;
  bool seen = false;
  bool missed = false;

  // The odd-one-out exercise's tile highlight, defined in plugins/select
  // (its library-wide marks and masks live there; the memory game never
  // calls them). DrawMark shows the click mark, or the hover mark, over the
  // shown picture with the marked tile mask; RemoveMark shows the picture
  // plain and clears the click mark; FitMark brings the click mark to the
  // tile's size.
  void DrawMark();
  void RemoveMark();
  void FitMark();

 private:
  void Show(const CTransBitmap* picture, uint32_t newState);
};
