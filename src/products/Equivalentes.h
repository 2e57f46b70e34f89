#pragma once
// Further codes by which a product is known (TAB_COD_EQV_PROD); the product finder searches them.
// The product register keeps the list of the product it shows, saved one row at a time.
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class TCadastro;
class TDMPrincipal;

class TEquivalentes : public QObject {
    Q_OBJECT
public:
    explicit TEquivalentes(TDMPrincipal& principal, QObject* parent = nullptr);
    ~TEquivalentes() override;

    // The list of that product; 0 or less: no product, an empty list that takes no rows.
    void Carrega(int iCodEst);
    int CodEst() const { return m_iCodEst; }
    TCadastro& Cadastro() { return *m_cad; }

    // The register is inserting a new product (no key yet): rows are refused until it is saved.
    std::function<bool()> ProdutoEmInsercao;

    bool Novo();     // "Novo"
    bool Salva();    // "Salvar": the checks, then the row saved and committed
    void Cancela();  // "Cancelar"
    bool Exclui();   // "Excluir": asked, deleted and committed at once
    bool Pendente() const;
    bool VerificaSalvar();

    // What typing does to the text: a to z become capitals, every other character (accented
    // letters too) stays as typed.
    static QString MaiusculasAZ(const QString& texto);

private:
    QString antesDeSalvar();

    TDMPrincipal& m_p;
    std::unique_ptr<TCadastro> m_cad;
    int m_iCodEst = 0;
};
