#pragma once
// "SELECIONAR ENTRADA": the purchase entries that hold their supplier's NF-e XML, by period and
// supplier or by the beginning of the access key. The entry taken is left in icodEntrada, with
// its supplier in iCodSelFornec and its XML in sXML (the caller reads them before freeing it).
#include <QDate>
#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TDMPrincipal;

class TFrmSelEntrada : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int icodEntrada MEMBER icodEntrada)
    Q_PROPERTY(int iCodSelFornec MEMBER iCodSelFornec)
    Q_PROPERTY(QString sXML MEMBER sXML)
public:
    explicit TFrmSelEntrada(TDMPrincipal& principal, QWidget* pai = nullptr);
    int icodEntrada = -1;
    int iCodSelFornec = -1;
    QString sXML;

    int iCodFornec = -1; // the supplier filter, -1: all
    QLineEdit* EdtCodFornecedor = nullptr;  // the chosen supplier's code,
    QLineEdit* EdtFornecedor = nullptr;     // company name
    QLineEdit* EdtCnpjFornecedor = nullptr; // and CNPJ/CPF; all three empty for "Todos"
    QPushButton* BtnFornecedor = nullptr;
    QPushButton* BtnTodos = nullptr;
    QComboBox* CbMes = nullptr;
    QDateEdit* DtDe = nullptr;
    QDateEdit* DtAte = nullptr;
    QCheckBox* ChkSemFiltro = nullptr;
    QLineEdit* EdtChave = nullptr;
    QTableWidget* Grade = nullptr;
    QPushButton* BtnUtilizar = nullptr; // "Utilizar a selecionada"

    void Filtra(bool bPelaChave = false);
    void Utilizar();
    const QList<int>& Entradas() const { return m_codigos; }

private:
    void mostraFornecedor(); // the three boxes from iCodFornec
    TDMPrincipal& m_p;
    QList<int> m_codigos;
};
