#pragma once
// The codes under which each supplier sells a product (TAB_FOR_NEC_PROD), one row per supplier,
// with the value and date of the last purchase (written by the purchase-XML entry). The product
// register keeps the list of the product it shows; the rows are saved one at a time.
#include "suppliers/Fornecedores.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class TCadastro;
class TDMPrincipal;

class TCodigosFornec : public QObject {
    Q_OBJECT
public:
    explicit TCodigosFornec(TDMPrincipal& principal, QObject* parent = nullptr);
    ~TCodigosFornec() override;

    // The list of that product; 0 or less: no product, an empty list that takes no rows.
    void Carrega(int iCodEst);
    int CodEst() const { return m_iCodEst; }
    TCadastro& Cadastro() { return *m_cad; }

    // Opens the supplier picker: the supplier chosen, nothing when cancelled. The panel sets it to
    // TFrmSelFornec; a test picks directly.
    TEscolheFornecedor SelecionaFornecedor;
    // The register is inserting a new product (no key yet): rows are refused until it is saved.
    std::function<bool()> ProdutoEmInsercao;

    // "Novo": a new row (last value 0, today's server date, no supplier) and the picker at once.
    bool Novo();
    // "Alterar Fornecedor": the picked supplier goes into the current row, not yet posted.
    bool AlteraFornecedor();
    // "Salvar": the checks, then the row saved and committed; false when refused (row kept).
    bool Salva();
    void Cancela();   // "Cancelar": the row dropped and the list reloaded
    bool Apaga();     // "Apagar": asked, then deleted
    // "Alterar Valor": the last purchase value after right 238, asked with the row's value.
    bool AlteraValor();

    bool Pendente() const;
    // Before the register leaves the product: a changed row is offered for saving; false while a
    // refused save keeps it pending.
    bool VerificaSalvar();

    // "Fornecedor" of a row: the supplier's name, the hint to double-click when none is chosen,
    // empty when the supplier no longer exists.
    QString NomeFornecedor(int linha) const;
    static QString TextoSemFornecedor();
    // The column the last refused save points at (empty when none).
    QString CampoRecusado() const { return m_campoRecusa; }

private:
    bool semProduto();
    QString antesDeSalvar();

    TDMPrincipal& m_p;
    std::unique_ptr<TCadastro> m_cad;
    int m_iCodEst = 0;
    QString m_campoRecusa;
};
