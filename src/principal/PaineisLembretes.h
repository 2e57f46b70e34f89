#pragma once
// The reminder panels of the main window's lower left corner: birthdays (PopAniver), finance
// (PopCtas), portfolio to collect (PopUpCart) and vehicle revisions (PopUpRev), each 233 by 110
// pixels, stacked upward from the status bar in that order, skipping those not shown. The start
// timer works out what falls due today, then places the panels the signed-in user's rights and
// the settings allow (Mostra); their buttons open the reminder windows by class name.
#include <QObject>

class QDate;
class QGroupBox;
class QPushButton;
class QToolButton;
class QWidget;
class TDMPrincipal;

class TPaineisLembretes : public QObject {
    Q_OBJECT
public:
    // The panels are made on `area` (hidden), above the status bar `barra`; the windows they
    // open get `janela` as parent.
    TPaineisLembretes(TDMPrincipal& principal, QWidget* area, QWidget* barra, QWidget* janela);

    static constexpr int kLargura = 233;
    static constexpr int kAltura = 110;
    static constexpr int kEsquerda = 5;

    QGroupBox *PopAniver = nullptr, *PopCtas = nullptr, *PopUpCart = nullptr, *PopUpRev = nullptr;
    QToolButton* Image1 = nullptr; // the birthday panel's picture
    QPushButton *BtnLmbNiver = nullptr, *BtnLmbCtaPagar = nullptr, *BtnLmbCtaReceber = nullptr, *BtnLmbCart = nullptr,
                *BtnLmbRevisoes = nullptr;
    // The "X" of PopCtas, PopUpCart, PopUpRev and PopAniver.
    QPushButton *cxButton1 = nullptr, *cxButton2 = nullptr, *cxButton3 = nullptr, *cxButton4 = nullptr;

    // The reminder flags of the birthdays, the money going out and coming in and the portfolio
    // worked out for that day (bAniver, bCtaPg, bCtaRc, bCtas, bPgtCart). A count that cannot be
    // read leaves its reminder off rather than stopping the start.
    void CalculaAvisos(const QDate& hoje);
    // The start timer's reminder step: the settings reread, the rights of screens 46 (portfolio)
    // and 39/40 (outflows/inflows) applied to the flags, and each panel due placed in its final
    // place with its opening-log line.
    void Mostra();

public slots:
    void BtnLmbNiverClick();
    void BtnLmbCtaPagarClick();
    void BtnLmbCtaReceberClick();
    void BtnLmbCartClick();
    void BtnLmbRevisoesClick();

private:
    QGroupBox* criaPainel(const char* nome, const QString& titulo, const QString& rotulo, QPushButton*& fechar,
                          const char* nomeFechar);
    // The top a panel takes before its rise: the area's height above the status bar, less the
    // panels of birthdays, finance and portfolio already shown.
    int base() const;
    void sobe(QGroupBox* painel, int iTopo, const char* passo);
    bool bloqueado(int iCodTel);
    void abre(const QString& classe);

    TDMPrincipal& m_p;
    QWidget* m_area;
    QWidget* m_barra;
    QWidget* m_janela;
};
