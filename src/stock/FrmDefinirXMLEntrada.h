#pragma once
// "DEFINIR/ALTERAR XML DA ENTRADA": ties the lines of a purchase entry to the items of its
// supplier's NF-e XML (item number and CFOP of entry, each line saved as it is typed) and, on
// "Concluir", keeps the XML and its key in the entry (TDefinirXMLEntrada). "CHAVE DA NOTA DE
// ENTRADA" (TFrmChaveNf) shows an entry's access key to be copied.
#include "stock/DefinirXMLEntrada.h"

#include <QDialog>

#include <memory>

class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class TDMPrincipal;

class TFrmDefinirXMLEntrada : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodEntrada MEMBER iCodEntrada)
    Q_PROPERTY(QString sXML MEMBER sXML)
public:
    explicit TFrmDefinirXMLEntrada(TDMPrincipal& principal, QWidget* pai = nullptr);
    int iCodEntrada = -1;
    QString sXML;
    QString sChaveNFE;

    QTabWidget* Abas = nullptr;
    QTableWidget* GradeXML = nullptr;     // "ITENS NA NF-e"
    QTableWidget* GradeEntrada = nullptr; // "ITENS NA ENTRADA"
    QPushButton* BtnConcluir = nullptr;

    // Reads sXML (done on the first show); false when it is refused and the window closed.
    bool CarregaXML();
    void Concluir();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void mostraEntrada();
    void linhaEditada(int linha, int coluna);
    TDMPrincipal& m_p;
    TDefinirXMLEntrada m_def;
    bool m_carregou = false;
    bool m_preenchendo = false;
};

class TFrmChaveNf : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString sChave READ Chave WRITE DefineChave)
public:
    explicit TFrmChaveNf(TDMPrincipal& principal, QWidget* pai = nullptr);
    QPlainTextEdit* MemoChave = nullptr;
    QString Chave() const;
    void DefineChave(const QString& sChave);
};
