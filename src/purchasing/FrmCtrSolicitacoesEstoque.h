#pragma once
// "CONTROLE DE SOLICITAÇÕES AO ESTOQUE": the lines of orders and sales with stock requests and
// their newest status, filtered by status, period and origin number, the request history of the
// current line, and the actions on it (delivered, returned, requests deleted). Delivered and
// returned are written by the request window of orders, opened by class name.
#include <QDialog>
#include <QList>
#include <QVariantMap>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QStandardItemModel;
class QTableView;
class QToolButton;
class TDMPrincipal;
class TGrupoPeriodo;

class TFrmCtrSolicitacoesEstoque : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCtrSolicitacoesEstoque(TDMPrincipal& principal, QWidget* pai = nullptr);

    QRadioButton *RadSolicitado = nullptr, *RadEntregue = nullptr, *RadDevolvido = nullptr, *RadTodas = nullptr;
    TGrupoPeriodo* GrpPeriodo = nullptr;
    QCheckBox* ChkIgnorar = nullptr;
    QLineEdit* EdtNumero = nullptr;
    QTableView *GrdLinhas = nullptr, *GrdDetalhes = nullptr;
    QStandardItemModel *ModLinhas = nullptr, *ModDetalhes = nullptr;
    QToolButton* BtnComSelecionada = nullptr;

    void Filtra();
    int Linhas() const { return int(m_linhas.size()); }
    void Entregue();
    void Devolvido();
    void Apagar();

protected:
    void showEvent(QShowEvent* e) override;

private:
    const QVariantMap* atual() const;
    void mostraDetalhes();
    void abreSolicitacao(const QString& sTipo, const QString& sExibe);
    TDMPrincipal& m_p;
    QList<QVariantMap> m_linhas;
    bool m_mostrada = false;
};
