#pragma once
// "Arquivo em uso - Programa aberto nas estações": the wait before a downloaded update is
// installed on a database served by a server. The program may only be replaced once no other
// connection (a station, another program) is attached to the database; the window says so and
// lets the user check again or install later. With the embedded engine it accepts at once.
#include <QDialog>

class QPushButton;
class TDMPrincipal;

class TFrmArquivoEmUso : public QDialog {
    Q_OBJECT
public:
    TFrmArquivoEmUso(TDMPrincipal& principal, QWidget* parent = nullptr);

    // The connections to the main database other than this program's own (MON$ATTACHMENTS).
    static int OutrasConexoes(TDMPrincipal& principal);

    QPushButton* btnVerificar = nullptr;
    QPushButton* btnDepois = nullptr;
    QPushButton* btnNaoUsado = nullptr;
    // The pause before each check, so that stations just closed have let go (1.5 s).
    int iPausaMs = 1500;

public slots:
    // Accepts when nothing else is attached; otherwise the notice, and the window stays.
    void btnVerificarClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool livre();
    TDMPrincipal& m_p;
    bool m_mostrou = false;
};
