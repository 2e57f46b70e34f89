#pragma once
// The tax benefit codes of a product (TAB_CBENEF_PROD): one code per issuing state and ICMS CST,
// which the items of its notes carry (cBenef) when they go out under that CST from that state.
// Kept one row at a time in the grid window of the register's "cBenef" page: the state one of
// the 27, the CST two digits, one row per state and CST, and the code one the state takes for
// that CST (core/BeneficioFiscal: its form, the state's table where the installation keeps it,
// and no code for a CST of no benefit in a state that requires codes).
#include <QObject>
#include <QString>

#include <memory>

class TCadastro;
class TDMPrincipal;

class TBeneficioProd : public QObject {
    Q_OBJECT
public:
    explicit TBeneficioProd(TDMPrincipal& principal, QObject* parent = nullptr);
    ~TBeneficioProd() override;

    // The rows of that product; 0 or less: none.
    void Carrega(int iCodEst);
    int CodEst() const { return m_iCodEst; }
    TCadastro& Cadastro() { return *m_cad; }

private:
    QString antesDeSalvar();

    TDMPrincipal& m_p;
    std::unique_ptr<TCadastro> m_cad;
    int m_iCodEst = 0;
};
