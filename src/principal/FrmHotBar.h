#pragma once
// "PERSONALIZAR ABA FAVORITOS ": a user's favourites (TAB_HOT_BAR, at most ten) among the
// launcher's buttons (TAB_CAD_BTN): included at the end, removed without renumbering, their
// positions edited (above zero; two may share one). The rules are THotBar's.
#include <QDialog>
#include <QList>
#include <QSqlDatabase>
#include <QString>

class QTableWidget;
class QPushButton;
class TDMPrincipal;

class THotBar {
public:
    explicit THotBar(TDMPrincipal& principal) : m_p(principal) {}
    static constexpr int kMaximo = 10;

    struct TFavorito {
        int iCodHot = 0;
        int iCodBtn = 0;
        int iOrdem = 0;
        QString sBotao; // CM_TXT_BTN
        QString sAba;   // the tab's name
    };
    struct TBotao {
        int iCodBtn = 0;
        QString sBotao;
        QString sAba;
    };
    // The tab's name for its code ("CLI" "CLIENTES" ...); empty for another code.
    static QString NomeAba(const QString& sCodigo);

    QList<TFavorito> Favoritos(int iCodUsr);
    // The catalogue's buttons not among the user's favourites, by tab code and caption.
    QList<TBotao> Disponiveis(int iCodUsr);
    // The button added after the user's last position; the notice when refused.
    QString Inclui(int iCodUsr, int iCodBtn);
    void Remove(int iCodHot);
    // The position changed; the notice when refused.
    QString MudaOrdem(int iCodHot, int iOrdem);

private:
    TDMPrincipal& m_p;
};

class TFrmHotBar : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodUsr MEMBER iCodUsr)
public:
    TFrmHotBar(TDMPrincipal& principal, QWidget* parent = nullptr);

    int iCodUsr = -1;
    QTableWidget* GridFavoritos = nullptr;
    QTableWidget* GridDisponiveis = nullptr;
    QPushButton* BtnIncluir = nullptr;
    QPushButton* BtnRemover = nullptr;
    QPushButton* BtnInstrucoes = nullptr;

public slots:
    void BtnIncluirClick();
    void BtnRemoverClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void carrega();
    TDMPrincipal& m_p;
    THotBar m_barra;
    bool m_carregando = false;
};
