#pragma once
// "PESQUISA GERAL DE SERVIÇOS <ESC - PARA FECHAR>": the window through which other windows pick
// services of the catalogue. It only reads.
//   - multi-pick (default): the opener sets sPesq (and svec, bTerceiros for the outsourced search)
//     and shows it modally; each pick (double click or Enter on the list; the search text may hold
//     "qty*" before the service) adds a service to the window's choice, a QList of
//     TServicoEscolhido, and the window stays open until Esc. The picks stand however it closes
//     (context/Escolha.h, TResposta::Escolhidos): every close is OK.
//   - single pick (bSeleciona): the first pick closes with OK, the service's key the window's
//     choice (an int, 0 for an empty list; context/Escolha.h); unless bNFE it needs screen 33.
//   - outsourced (bTerceiros): one row per supplier's price of a service, with the supplier.
// Rules and statements: TPesqServGeral.
#include "pickers/PesqServGeral.h"

#include <QDialog>
#include <QVariant>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class TDMPrincipal;

class TFrmPesqServGeral : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString svec MEMBER svec)
    Q_PROPERTY(QString sPesq MEMBER sPesq)
    Q_PROPERTY(bool bSeleciona MEMBER bSeleciona)
    Q_PROPERTY(bool bNFE MEMBER bNFE)
    Q_PROPERTY(bool bTerceiros MEMBER bTerceiros)
    Q_PROPERTY(QVariant escolha READ Escolha)
public:
    explicit TFrmPesqServGeral(TDMPrincipal& principal, QWidget* parent = nullptr);

    QString svec;  // the document's vehicle model: the vehicle text
    QString sPesq; // the text the user typed in the opener
    bool bSeleciona = false;
    bool bNFE = false;
    bool bTerceiros = false;

    QLineEdit* EdtPesq = nullptr;
    QCheckBox* ChkComEnter = nullptr;
    QComboBox* CmbTipo = nullptr;
    QComboBox* CmbBoxOrdena = nullptr;
    QCheckBox* ChkIncluiInat = nullptr;
    QComboBox* CmbGrupo = nullptr;
    QLineEdit* EdtPesqVec = nullptr;
    QCheckBox* ChkFiltroAplic = nullptr;
    QCheckBox* ChkPrimeira = nullptr;
    QPushButton* btnCadSv = nullptr;
    QLabel* LblInstrucao = nullptr;
    QTableView* wwDBGrid4 = nullptr;
    QPlainTextEdit* MemDescricao = nullptr; // "Descrição do que é feito" of the current row
    QPlainTextEdit* MemAplicacao = nullptr; // "Aplicação" of the current row
    QAction* ESC = nullptr;

    TPesqServGeral& Logica() { return m_logica; }
    // The service of a single pick once the window closed with it, empty before; otherwise the
    // services picked so far.
    QVariant Escolha() const;
    TModeloServicos& Modelo() { return m_modelo; }
    TPesqServGeral::TFiltro Filtro() const;

public slots:
    void Filtra();
    void EdtPesqReturn();
    void EdtPesqVecReturn();
    void EdtPesqVecChange();
    void ChkIncluiInatClick();
    void ChkFiltroAplicClick();
    void ChkPrimeiraClick();
    void CmbGrupoChange();
    void btnCadSvClick();
    void wwDBGrid4DblClick();
    void ESCExecute();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    // In list mode every close is OK: each pick was confirmed as it was made.
    void done(int r) override;
    void changeEvent(QEvent* e) override; // on activation the search text takes the focus again
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void focaPesquisa();
    void linhaAtual();
    void enchetipos();

    TDMPrincipal& m_p;
    TPesqServGeral m_logica;
    TModeloServicos m_modelo;
    bool m_mostrada = false;
};
