#include "products/BeneficioProd.h"

#include "core/BeneficioFiscal.h"
#include "core/Calendario.h"
#include "core/Utf8.h"
#include "context/DMPrincipal.h"
#include "database/Sql.h"
#include "ui/Cadastro.h"

namespace {

const QString kColUF = QStringLiteral("CM_UF");
const QString kColCst = QStringLiteral("CM_CST");
const QString kColCodigo = QStringLiteral("CM_CBENEF");

} // namespace

TBeneficioProd::TBeneficioProd(TDMPrincipal& principal, QObject* parent) : QObject(parent), m_p(principal)
{
    m_cad = std::make_unique<TCadastro>(
        m_p, TDefCadastro{QStringLiteral("TAB_CBENEF_PROD"), QStringLiteral("CM_COD_CBENEF_PROD"),
                          {QStringLiteral("CM_COD_EST"), kColUF, kColCst, kColCodigo}, QStringLiteral("CM_UF, CM_CST"),
                          QStringLiteral("CM_COD_EST = :CODEST"), {{QStringLiteral("CODEST"), 0}}});
    m_cad->Obrigatorio(kColUF, s("Informe o estado (UF) do código de benefício fiscal."));
    m_cad->Obrigatorio(kColCst, s("Informe o CST do ICMS do código de benefício fiscal."));
    m_cad->Obrigatorio(kColCodigo, s("Informe o código de benefício fiscal (cBenef)."));
    m_cad->Maiusculas(kColUF);
    m_cad->Maiusculas(kColCodigo);
    m_cad->Rotulo(kColUF, QStringLiteral("UF"));
    m_cad->Rotulo(kColCst, QStringLiteral("CST"));
    m_cad->Rotulo(kColCodigo, QStringLiteral("cBenef"));
    m_cad->MsgChave = s("Não foi possível salvar o registro. Tente novamente");
    m_cad->PerguntaFechar = s("Deseja salvar as alterações nos códigos de benefício fiscal do produto?");
    m_cad->AntesDeSalvar = [this](TCadastro&) { return antesDeSalvar(); };
}

TBeneficioProd::~TBeneficioProd() = default;

void TBeneficioProd::Carrega(int iCodEst)
{
    m_iCodEst = iCodEst > 0 ? iCodEst : 0;
    m_cad->DefineParametro(QStringLiteral("CODEST"), m_iCodEst);
    m_cad->Abre();
}

QString TBeneficioProd::antesDeSalvar()
{
    TCadastro& c = *m_cad;
    if (m_iCodEst <= 0)
        return s("Cadastre um produto antes de utilizar essa função.");
    const QString uf = c.Valor(kColUF).toString().trimmed().toUpper();
    const QString cst = c.Valor(kColCst).toString().trimmed();
    const QString codigo = c.Valor(kColCodigo).toString().trimmed().toUpper();
    c.DefineValor(kColUF, uf);
    c.DefineValor(kColCst, cst);
    c.DefineValor(kColCodigo, codigo);
    if (Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_UF WHERE CM_UF = ?"), {uf}).toInt() == 0) {
        c.RecusaNoCampo(kColUF);
        return s("O estado (UF) %1 não existe.").arg(uf);
    }
    if (cst.size() != 2 || !cst.at(0).isDigit() || !cst.at(1).isDigit()) {
        c.RecusaNoCampo(kColCst);
        return s("O CST do ICMS deve ter 2 dígitos (o código de benefício fiscal vai com o CST, não com o CSOSN).");
    }
    // One code per state and CST of the product (the unique index holds it too).
    const bool inserindo = c.Estado() == TEstadoCadastro::Inserindo;
    if (Sql::Primeiro(m_p.DBAUTO(),
                      QStringLiteral("SELECT COUNT(*) FROM TAB_CBENEF_PROD WHERE CM_COD_EST = ? AND CM_UF = ? AND CM_CST = ? "
                                     "AND CM_COD_CBENEF_PROD <> ?"),
                      {m_iCodEst, uf, cst, inserindo ? -1 : c.Chave()})
            .toInt()
        > 0) {
        c.RecusaNoCampo(kColCst);
        return s("Esse produto já tem um código de benefício fiscal de %1 para o CST %2.").arg(uf, cst);
    }
    const QDate hoje = m_p.DataServidor();
    const QString recusa = BeneficioFiscal::Recusa(uf, cst, codigo, hoje, Calendario::Ambiente(1), s("O produto"));
    if (!recusa.isEmpty()) {
        c.RecusaNoCampo(kColCodigo);
        return recusa;
    }
    c.DefineValor(QStringLiteral("CM_COD_EST"), m_iCodEst);
    return {};
}
