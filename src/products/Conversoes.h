#pragma once
// Purchase unit conversions of a product (TAB_PROD_CONV): how a quantity bought in another unit
// becomes one in the product's own unit. "M" multiplies the document's quantity by CM_QTD_CONV,
// "D" divides it; a unit without a row is taken as it comes. One row per product and unit.
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class TCadastro;
class TDMPrincipal;

class TConversoes : public QObject {
    Q_OBJECT
public:
    explicit TConversoes(TDMPrincipal& principal, QObject* parent = nullptr);
    ~TConversoes() override;

    void Carrega(int iCodEst);
    int CodEst() const { return m_iCodEst; }
    TCadastro& Cadastro() { return *m_cad; }

    std::function<bool()> ProdutoEmInsercao;

    bool Novo();     // "Novo": factor "M", 1
    bool Salva();    // "Salvar"
    void Cancela();  // "Cancelar"
    bool Apaga();    // "Apagar": asked, then deleted
    bool Pendente() const;
    bool VerificaSalvar();

    // The quantity in the product's own unit of a quantity given in sUnidade by a supplier's
    // document (the unit matched in any case); unchanged without a row for that unit.
    static double QuantidadeConvertida(TDMPrincipal& principal, int iCodEst, const QString& sUnidade, double dQtd);
    // "Multiplicar"/"Dividir" as shown for "M"/"D", and back.
    static QString TextoFator(const QString& sFator);
    static QString FatorDoTexto(const QString& sTexto);

private:
    QString antesDeSalvar();

    TDMPrincipal& m_p;
    std::unique_ptr<TCadastro> m_cad;
    int m_iCodEst = 0;
};
