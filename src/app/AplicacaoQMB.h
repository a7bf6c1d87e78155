#pragma once
#include <QApplication>

// The application object: a last safety net so that no failure of a handler
// reaches the event loop unreported.
class AplicacaoQMB : public QApplication {
public:
    AplicacaoQMB(int &argc, char **argv);
    bool notify(QObject *receptor, QEvent *evento) override;
};
