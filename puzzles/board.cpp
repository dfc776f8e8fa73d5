#include "puzzles/board.h"

#include "puzzles/names.h"

namespace rg {

namespace name = names::puzzles;

namespace {

constexpr double kPickUpSeconds = 0.1;
constexpr double kSnapSeconds = 0.1;
constexpr double kFlyBackSeconds = 0.4;
constexpr double kRustleSeconds = 0.2;
constexpr double kForwardShown = 1295;
constexpr int kRustleLoops = 9999;

}  // namespace

// The place of a held piece while its pick-up tween runs. The tween moves the grip from the tray
// slot to the pick-up point as if the pointer stood still; the piece stands at the grip plus the
// pointer's travel since the pick-up. So the pick-up point is honoured where the finger rests,
// the finger's own part of the picture stays under it (the layout keeps the point that the
// piece grows about inside the piece), and the runtime's drag takes over seamlessly at the end.
class Grip : public Tweenable {
 public:
  Grip(Runtime& rt, std::shared_ptr<Clip> piece, Point pointerOnBoard)
      : rt_(rt), piece_(piece), base_{piece->x(), piece->y()}, down_(pointerOnBoard) {}

  double get(Prop p) const override { return p == Prop::X ? base_.x : p == Prop::Y ? base_.y : 0; }
  void set(Prop p, double v) override {
    if (p == Prop::X) base_.x = v;
    if (p == Prop::Y) base_.y = v;
    auto piece = piece_.lock();
    DisplayObject* board = piece ? piece->parent() : nullptr;
    if (!board) return;
    const Point now = board->worldMatrix().inverse().apply(rt_.pointer());
    piece->setX(base_.x + (now.x - down_.x));
    piece->setY(base_.y + (now.y - down_.y));
  }

 private:
  Runtime& rt_;
  std::weak_ptr<Clip> piece_;
  Point base_;
  Point down_;
};

Board::Board(Services& services, Clip& clip, const BoardRow& row)
    : s_(services), clip_(clip), row_(row), picture_(row.picture) {
  const auto guard = clip.guard();
  checkMovement_ = Handler([this](Event&) { movement(); }, guard);
  returned_ = Handler([this](Event&) { rustleAgain(); }, guard);
  letGo_ = Handler(
      [this](Event&) {
        if (held_ >= 0) drop(std::size_t(held_));
      },
      guard);
  for (std::size_t i = 0; i < kPieces.size(); ++i) {
    pieces_[i].startDragging = pair([this, i] { pickUp(i); });
  }
  clip.setAction(1, [this] { start(); });
}

Board::~Board() {
  if (grip_) s_.rt.tweens().cancel(grip_.get());
  s_.life.off(EventType::Activate, returned_);
  if (Clip* stage = s_.rt.root()) {
    stage->off(EventType::PointerUp, letGo_, true);
    stage->off(EventType::PointerUp, letGo_, false);
  }
}

Board::Pair Board::pair(std::function<void()> fn) {
  const auto guard = clip_.guard();
  Pair p;
  p.capture = Handler([fn](Event&) { fn(); }, guard);
  p.self = Handler(
      [fn](Event& e) {
        // An event from a child reaches fn through the capture handler, then bubbles up here;
        // without this test it would run fn twice.
        if (e.target == e.currentTarget) fn();
      },
      guard);
  return p;
}

void Board::attach(std::size_t i, const Pair& h, EventType type) {
  if (auto p = pieces_[i].clip.lock()) {
    p->on(type, h.capture, true);
    p->on(type, h.self, false);
  }
}

void Board::detach(std::size_t i, const Pair& h, EventType type) {
  if (auto p = pieces_[i].clip.lock()) {
    p->off(type, h.capture, true);
    p->off(type, h.self, false);
  }
}

Point Board::pointerOnBoard() const {
  return clip_.worldMatrix().inverse().apply(s_.rt.pointer());
}

void Board::start() {
  Services::placeY(clip_.parent(), name::kForward, row_.forwardWaits);
  auto& sound = s_.rt.sound();
  rightSound_ = sound.load(name::kRightSound);
  wrongSound_ = sound.load(name::kWrongSound);
  rustleSound_ = sound.load(name::kRustleSound);
  rustleChannel_ = sound.play(rustleSound_, kRustleLoops);
  secondSample_ = false;
  samples_[0] = samples_[1] = s_.rt.pointer();
  s_.rt.frames().on(EventType::EnterFrame, checkMovement_);
  s_.life.on(EventType::Activate, returned_);
  for (std::size_t i = 0; i < kPieces.size(); ++i) {
    pieces_[i].clip = Services::clipOf(&clip_, kPieces[i].piece);
  }
  makeViews();
  for (std::size_t i = 0; i < kPieces.size(); ++i) {
    attach(i, pieces_[i].startDragging, EventType::PointerDown);
  }
  // The finger that holds a piece lets go wherever it lifts: on the piece, on a button above the
  // board, off the stage. A pointer up on an element passes the stage's capture phase first; one
  // off the stage reaches the stage itself, whose capture listeners do not run.
  if (Clip* stage = s_.rt.root()) {
    stage->on(EventType::PointerUp, letGo_, true);
    stage->on(EventType::PointerUp, letGo_, false);
  }
  // The completed picture's art is made while the child puts the pieces in.
  if (auto reward = Services::clipOf(&clip_, name::kReward)) {
    s_.rt.foresee(*reward, 2, reward->totalFrames());
  }
}

void Board::makeViews() {
  for (std::size_t v = 0; v < views_.size(); ++v) {
    std::shared_ptr<DisplayObject> holder;
    if (v == 0) {
      holder = Services::el(&clip_, name::kPicture);
    } else if (auto p = pieces_[v - 1].clip.lock()) {
      holder = Services::el(p.get(), name::kPicture);
    }
    if (!holder) continue;
    auto view = s_.rt.make(picture_);
    if (!view) continue;  // a missing picture shows blank; the board still plays
    view->name = name::kViewStem + std::string(v < 10 ? "0" : "") + std::to_string(v);
    holder->addChild(view);
    views_[v] = view;
  }
}

void Board::pickUp(std::size_t i) {
  auto p = pieces_[i].clip.lock();
  if (!p) return;
  // A second press while one piece is held (only a script can make one) lets the first go.
  if (held_ >= 0 && held_ != int(i)) drop(std::size_t(held_));
  auto& tw = s_.rt.tweens();
  if (grip_) tw.cancel(grip_.get());
  s_.rt.stopDrag();
  held_ = int(i);
  grip_ = std::make_shared<Grip>(s_.rt, p, pointerOnBoard());
  TweenSpec grow;
  grow.duration = kPickUpSeconds;
  grow.set(Prop::ScaleX, 1).set(Prop::ScaleY, 1);
  tw.to(p, std::move(grow));
  TweenSpec glide;
  glide.duration = kPickUpSeconds;
  glide.set(Prop::X, kPieces[i].pickUp.x).set(Prop::Y, kPieces[i].pickUp.y);
  glide.guard = clip_.guard();
  glide.onComplete = [this, i] {
    auto held = pieces_[i].clip.lock();
    if (held && held_ == int(i)) s_.rt.startDrag(*held);
  };
  tw.to(grip_, std::move(glide));
  clip_.toTop(p.get());
}

void Board::drop(std::size_t i) {
  held_ = -1;
  s_.rt.stopDrag();
  if (grip_) s_.rt.tweens().cancel(grip_.get());
  grip_.reset();
  auto p = pieces_[i].clip.lock();
  if (!p) return;
  if (overlapsTarget(i, *p)) {
    snap(i, *p);
  } else {
    flyBack(i, *p);
  }
}

bool Board::overlapsTarget(std::size_t i, const Clip& p) const {
  auto collider = Services::el(&p, name::kCollider);
  auto target = Services::el(&clip_, kPieces[i].target);
  return collider && target && collider->stageBounds().overlaps(target->stageBounds());
}

void Board::snap(std::size_t i, Clip& p) {
  detach(i, pieces_[i].startDragging, EventType::PointerDown);
  pieces_[i].placed = true;
  answer(rightSound_);
  p.gotoAndPlay(2);
  TweenSpec t;
  t.duration = kSnapSeconds;
  t.ease = Ease::BackOut;
  t.set(Prop::X, 0).set(Prop::Y, 0).set(Prop::ScaleX, 1).set(Prop::ScaleY, 1);
  t.guard = clip_.guard();
  t.onComplete = [this] { checkComplete(); };
  s_.rt.tweens().to(std::static_pointer_cast<Clip>(p.shared_from_this()), std::move(t));
}

void Board::flyBack(std::size_t i, Clip& p) {
  answer(wrongSound_);
  TweenSpec t;
  t.duration = kFlyBackSeconds;
  t.set(Prop::ScaleX, kTrayScale)
      .set(Prop::ScaleY, kTrayScale)
      .set(Prop::X, kPieces[i].slot.x)
      .set(Prop::Y, kPieces[i].slot.y);
  t.guard = clip_.guard();
  t.onComplete = [this, i] { attach(i, pieces_[i].startDragging, EventType::PointerDown); };
  detach(i, pieces_[i].startDragging, EventType::PointerDown);
  s_.rt.tweens().to(std::static_pointer_cast<Clip>(p.shared_from_this()), std::move(t));
}

void Board::answer(const Sound& sound) {
  // One answer at a time: a fast child's drops, even many within one frame, each cut the one
  // before rather than piling up.
  if (answerChannel_) s_.rt.sound().stop(*answerChannel_);
  answerChannel_ = s_.rt.sound().play(sound, 1);
}

void Board::rustleAgain() {
  // All sounds were stopped while the app was away (the music's fade stops every sound): the
  // board's rustle comes back with the app, silent until the pointer moves.
  if (rustleChannel_ && rustleChannel_->playing()) return;
  rustleChannel_ = s_.rt.sound().play(rustleSound_, kRustleLoops);
  rustleChannel_->setVolume(0);
}

void Board::checkComplete() {
  // Acts once: the end of the last snap. A piece counts once it has snapped and stands exactly
  // on its place, so a held piece that passes through (0, 0) does not finish the board.
  if (complete_) return;
  for (const Piece& piece : pieces_) {
    auto p = piece.clip.lock();
    if (!p || !piece.placed || p->x() != 0 || p->y() != 0) return;
  }
  complete_ = true;
  auto& tw = s_.rt.tweens();
  Services::placeY(clip_.parent(), name::kForward, kForwardShown);
  if (auto reward = Services::clipOf(&clip_, name::kReward)) reward->gotoAndPlay(2);
  for (const Piece& piece : pieces_) {
    if (auto p = piece.clip.lock()) clip_.toBottom(p.get());
  }
  for (const Piece& piece : pieces_) {
    if (auto p = piece.clip.lock()) {
      TweenSpec t;
      t.duration = 0.5;
      t.set(Prop::Alpha, 0);
      tw.to(p, std::move(t));
    }
  }
  if (auto frame = Services::el(&clip_, name::kFrame)) {
    TweenSpec t;
    t.duration = 0.4;
    t.set(Prop::Alpha, 0);
    tw.to(frame, std::move(t));
  }
  if (auto whole = Services::el(&clip_, name::kPicture)) {
    TweenSpec t;
    t.duration = 1;
    t.set(Prop::Alpha, 1).set(Prop::Brightness, 1);
    tw.to(whole, std::move(t));
  }
}

void Board::movement() {
  samples_[secondSample_ ? 1 : 0] = s_.rt.pointer();
  secondSample_ = !secondSample_;
  if (!rustleChannel_) return;
  const bool still = samples_[0].x == samples_[1].x && samples_[0].y == samples_[1].y;
  TweenSpec t;
  t.duration = kRustleSeconds;
  t.set(Prop::Volume, still ? 0 : 1);
  s_.rt.tweens().to(rustleChannel_, std::move(t));
}

void bindBoards(Services& services) {
  for (const BoardRow& row : kBoards) {
    services.rt.bind(row.board, [&services, &row](Clip& c) {
      c.setBehaviour(std::make_unique<Board>(services, c, row));
    });
  }
  // A piece rests on frame 1 in the tray; from frame 2 it plays its snap once and rests on the
  // last frame.
  for (const PieceRow& piece : kPieces) {
    services.rt.bind(name::kPieceClassPrefix + std::string(piece.piece), [](Clip& c) {
      Clip* self = &c;
      c.setAction(1, [self] { self->stop(); });
      c.setAction(c.totalFrames(), [self] { self->stop(); });
    });
  }
}

}  // namespace rg
