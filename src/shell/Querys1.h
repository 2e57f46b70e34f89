#pragma once
// The shared posting module: made at start, owned by the main module.
#include <QObject>

class TDMPrincipal;

class TFrmQuerys1 : public QObject {
    Q_OBJECT
public:
    explicit TFrmQuerys1(TDMPrincipal& principal, QObject* parent = nullptr);

    // Fills the main module's online-service settings from the installation's settings
    // (section "Online" of Instalacao.ini; passwords are kept there encrypted).
    void obteminfo();

private:
    TDMPrincipal& m_principal;
};
