#pragma once
// The CFOPs of a product (TAB_CFOP_PROD), kept by the register's "CFOP" page one row at a time:
// no CFOP and no description twice for one product, one of them marked standard ("Padrão") for
// the NF-e. Beside them the template the first save of every new product copies (the rows of
// product -5), which this class replaces.
#include <QObject>
#include <QPair>
#include <QString>

#include <functional>
#include <memory>

class TCadastro;
class TDMPrincipal;

class TCfopProd : public QObject {
    Q_OBJECT
public:
    explicit TCfopProd(TDMPrincipal& principal, QObject* parent = nullptr);
    ~TCfopProd() override;

    // The list of that product; 0 or less: none (the list is empty and takes no rows).
    void Carrega(int iCodEst);
    int CodEst() const { return m_iCodEst; }
    TCadastro& Cadastro() { return *m_cad; }

    // Asks a text ("Informe o CFOP" ...): false when cancelled. The window shows an input box;
    // tests answer from a script.
    std::function<bool(const QString& sTitulo, const QString& sPrompt, const QString& sPadrao, QString& sValor)> InformeTexto;

    bool Novo();    // "Novo": the product must be saved and active (the register guards the latter)
    bool Salva();   // "Salvar": the checks, then the row saved and committed
    void Cancela(); // "Cancelar"
    bool Exclui();  // "Excluir": asked, deleted and committed
    bool Pendente() const;
    // Asks "Deseja salvar as alterações no cadastro de CFOPs do produto?" while pending.
    bool VerificaSalvar();

    // The checks of a typed CFOP: 4 characters, digits only. Empty when it passes, else the
    // notice; sTamanho is the notice of a wrong length.
    static QString VerificaCfop(const QString& sCfop, const QString& sTamanho);

    // ---- the template of new products --------------------------------------------------------
    // The template rows (CFOP, description), in key order.
    QList<QPair<QString, QString>> Modelo() const;
    // "...": the question, the CFOP and its description asked and checked, and only then the old
    // template replaced by the new row, in one unit of work (a wrong or cancelled answer keeps
    // the template as it was). True when the template changed.
    bool DefineModelo();

    // The typed answer of an input box for the bulk runs: the CFOP of "Informe o CFOP" checked
    // (false with the notice shown when it fails or was cancelled).
    bool PedeCfop(const QString& sTitulo, const QString& sPrompt, QString& sCfop);

private:
    QString antesDeSalvar();

    TDMPrincipal& m_p;
    std::unique_ptr<TCadastro> m_cad;
    int m_iCodEst = 0;
};
