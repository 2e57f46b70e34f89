#pragma once
// "SELECIONAR ITENS DA NF-e": the items of an entry's NF-e XML with the quantity each can still
// return; the user marks items and quantities and "Concluir" writes the return with its NF-e
// preparation rows in one unit of work (TDevolucaoEntrada), then opens the NF-e preparation.
#include "stock/DevolucaoEntrada.h"

#include <QDialog>

class QPushButton;
class QTabWidget;
class QTableWidget;
class TDMPrincipal;

class TFrmSelItensNFe : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodEntrada MEMBER iCodEntrada)
    Q_PROPERTY(int iCodFor MEMBER iCodFor)
    Q_PROPERTY(QString sXML MEMBER sXML)
public:
    explicit TFrmSelItensNFe(TDMPrincipal& principal, QWidget* pai = nullptr);
    int iCodEntrada = -1;
    int iCodFor = -1;
    QString sXML;
    QString sChaveNFE;
    int iCodDevGerada = -1; // the return written by "Concluir"

    QTabWidget* Abas = nullptr;
    QTableWidget* Grade = nullptr;
    QPushButton* BtnMarcarTodos = nullptr;
    QPushButton* BtnDesmarcarTodos = nullptr;
    QPushButton* BtnConcluir = nullptr;

    bool CarregaXML(); // on the first show
    void Concluir();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void mostra();
    void celulaEditada(int linha, int coluna);
    TDMPrincipal& m_p;
    TDevolucaoEntrada m_dev;
    bool m_carregou = false;
    bool m_preenchendo = false;
};
