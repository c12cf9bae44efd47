#pragma once
// "SVP Patience!": a small tool window kept above the others, without caption, with a progress
// bar of 80 % of its width, shown while a long piece of work runs.
#include <QFrame>
#include <functional>

class QProgressBar;

class BoitePatience : public QFrame {
  Q_OBJECT
 public:
  explicit BoitePatience(QWidget* parent = nullptr);
  QProgressBar* barre;

  // Shows the box, runs the work (the bar full at its end), then hides the box. Any window that
  // opens during the work (a question, a message) hides the box for good.
  void Pendant(const std::function<void()>& travail);
};
