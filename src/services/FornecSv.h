#pragma once
// The suppliers who perform a service for the workshop and the price each charges
// (TAB_VAL_SV_FOR): one row per supplier, the value not negative, the date of its last save. The
// services register keeps the list of the service it shows; the rows are saved one at a time.
#include "core/Dinheiro.h"
#include "suppliers/Fornecedores.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class TCadastro;
class TDMPrincipal;

class TFornecSv : public QObject {
    Q_OBJECT
public:
    explicit TFornecSv(TDMPrincipal& principal, QObject* parent = nullptr);
    ~TFornecSv() override;

    // The list of that service; 0 or less: no service, an empty list that takes no rows.
    void Carrega(int iCodSv);
    int CodSv() const { return m_iCodSv; }
    TCadastro& Cadastro() { return *m_cad; }

    // What the register tells the list (unset: the service counts as saved).
    std::function<bool()> ServicoPendente;
    std::function<bool()> SalvaServico;
    // Opens the supplier picker: the supplier chosen, nothing when cancelled. The panel sets it to
    // TFrmSelFornec; a test picks directly.
    TEscolheFornecedor SelecionaFornecedor;

    // "Adicionar": the picked supplier's row, value 0 and today's date, saved at once.
    bool Adiciona();
    // The typed value of the current row, not yet saved.
    bool DefineValor(TCentavos dValor);
    // Saves the pending row with today's date; false when refused (row kept).
    bool Salva();
    void Cancela();
    // "Remover": asked, then the current row deleted.
    bool Remove();

    bool Pendente() const;
    // A pending row is saved (leaving the grid, another service, closing); false while refused.
    bool VerificaSalvar();

    // "Fornecedor" of a row: the supplier's CM_RAZ_SOC, at most 150 characters.
    QString NomeFornecedor(int linha) const;

private:
    QString antesDeSalvar();

    TDMPrincipal& m_p;
    std::unique_ptr<TCadastro> m_cad;
    int m_iCodSv = 0;
};
