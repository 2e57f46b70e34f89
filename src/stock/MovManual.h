#pragma once
// What the manual entry and exit windows share: the product they move, shown read-only, the
// quantity, value, date and remark typed, the checks of those fields in their order, and the
// window's frame (the "PRODUTO" box, the data box and the button that posts).
#include "core/Dinheiro.h"

#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantList>

class IMensagens;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDMPrincipal;
class TEditValor;

namespace MovManual {

struct TProduto {
    QString descricao, codLoja, codFabricante, codBarras, unidade, fabricante, destinacao;
    TCentavos valorCompra, valorCusto, valorVenda;
};
// The product by its code, its manufacturer's name empty when it has none; false when there is
// no such product.
bool LeProduto(TDMPrincipal& principal, int iCodEst, TProduto& produto);

// The texts that differ between the entry and the exit windows.
struct TTextos {
    QString valorVazio; // "Valor de compra deve ser preenchido." / "Valor de saída deve ser preenchido."
    QString dataVazia;  // "Data da entrada deve ser preenchida." / "Data da saída deve ser preenchida."
    QString valor;      // the value field's name, for a value that does not read as a number
};
// The typed fields checked in order, each failure told in an "Aviso": true with the quantity
// and value read.
bool Confere(IMensagens& msg, const TEditValor& quantidade, const TEditValor& valor, bool dataPreenchida,
             const TTextos& textos, double& dQtd, double& dValor);
// Unit value times quantity, worked in cents (3 x 10,50 is 31,50 exactly).
TCentavos Total(double dQtd, double dValor);
// The texts of the two exit windows.
TTextos TextosSaida();
// Writes the new row in one transaction: its key from the table's generator, bound first, then
// the values. A key below 1 says "Não foi possível dar entrada, tente novamente." and writes
// nothing. The key written, or -1.
int Grava(TDMPrincipal& principal, const QString& sTabela, const QString& sCampo, const QString& sInsert,
          const QVariantList& valores);

} // namespace MovManual

// The frame of the three windows. A window adds its fields to Dados() and fills them in Carrega,
// run once on the first show with the product read.
class TFrmMovManual : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodEst MEMBER iCodEst)
public:
    int iCodEst = -1;     // set by the opener before it shows the window
    int iCodGravado = -1; // key of the row posted, -1 while none

    QLabel* lblDescricao = nullptr;  // "Descrição do Produto"
    QLabel* lblCodLoja = nullptr;    // "Cód. Loja"
    QLabel* lblCodFab = nullptr;     // "Cód. Fabricante"
    QLabel* lblCodBarras = nullptr;  // "Cód. Barras"
    QLabel* lblUnidade = nullptr;    // "Unid."
    QLabel* lblFabricante = nullptr; // "Fabricante"
    TEditValor* edtQuantidade = nullptr; // "Quantidade"
    TEditValor* edtValor = nullptr;      // "Valor" / "Valor de compra"
    QLineEdit* edtObs = nullptr;         // "Observações"

protected:
    TFrmMovManual(TDMPrincipal& principal, QWidget* pai, const char* nome, const QString& titulo,
                  const QString& tituloDados);
    // Lays out the data box's fields (quantity and value first, then the window's own, then the
    // remark) and the button that posts; called once by the window's constructor.
    void Monta(const QString& rotuloValor, const QList<QPair<QString, QWidget*>>& campos, int maxObs,
               QPushButton* botao, QWidget* aEsquerda = nullptr);
    virtual void Carrega(const MovManual::TProduto& produto) = 0;
    // Checks and writes the row: its key, or -1 (the window then stays open for correction).
    virtual int Posta() = 0;
    // The button: a row posted closes the window; a database error is told and the window stays.
    void PostaClick();
    void showEvent(QShowEvent* e) override;

    TDMPrincipal& m_p;
    QGroupBox* m_dados = nullptr;

private:
    bool m_aberta = false;
};
