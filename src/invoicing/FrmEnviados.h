#pragma once
// "RELAÇÃO DE ENVIADOS AO CAIXA" (TFrmEnviadosCaixa) and "RELAÇÃO DE ENVIADOS PARA CARTEIRA"
// (TFrmEnviadosCarteira): a customer's waiting documents, marked in the first column and added to
// the invoice the opener names. The work is TEnviados' (invoicing/Enviados.h).
#include "invoicing/Enviados.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

class TFrmEnviadosLista : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodcli MEMBER iCodcli)
    Q_PROPERTY(int iCodFatura MEMBER iCodFatura)
    // The portfolio's receipt: the user picks the documents to receive, handed to the opener as
    // their keys (TEnviados::Chave) in "escolha" instead of being added to an invoice.
    Q_PROPERTY(bool bEscolhe MEMBER bEscolhe)
    Q_PROPERTY(QVariant escolha READ escolha)
public:
    TFrmEnviadosLista(TDMPrincipal& principal, QWidget* parent, bool bCarteira);

    int iCodcli = -1;
    int iCodFatura = -1;
    bool bEscolhe = false;
    QVariant escolha() const { return m_escolha.isEmpty() ? QVariant() : QVariant(m_escolha); }

    TEnviados& Lista() { return m_lista; }
    QLineEdit* EdtCliente = nullptr;
    QLineEdit* EdtCnpj = nullptr;
    QTableView* GridEnviados = nullptr;
    QPushButton* BtnMarcarTodos = nullptr;
    QPushButton* BtnDesmarcarTodos = nullptr;
    QPushButton* BtnIncluir = nullptr;
    QLineEdit* EdtTotalSelecionado = nullptr; // portfolio list only
    QLineEdit* EdtTotalCarteira = nullptr;    // portfolio list only

    // The marked rows.
    QSet<int> Marcados() const;
    void Marca(int iLinha, bool bMarcado);

public slots:
    void BtnMarcarTodosClick();
    void BtnDesmarcarTodosClick();
    void BtnIncluirClick();

protected:
    void showEvent(class QShowEvent* e) override;

private:
    void mostraSelecionado();

    TDMPrincipal& m_p;
    TEnviados m_lista;
    QStandardItemModel* m_modelo = nullptr;
    bool m_mostrada = false;
    QStringList m_escolha;
};

class TFrmEnviadosCaixa : public TFrmEnviadosLista {
    Q_OBJECT
public:
    TFrmEnviadosCaixa(TDMPrincipal& principal, QWidget* parent = nullptr) : TFrmEnviadosLista(principal, parent, false) {}
};

class TFrmEnviadosCarteira : public TFrmEnviadosLista {
    Q_OBJECT
public:
    TFrmEnviadosCarteira(TDMPrincipal& principal, QWidget* parent = nullptr) : TFrmEnviadosLista(principal, parent, true) {}
};
