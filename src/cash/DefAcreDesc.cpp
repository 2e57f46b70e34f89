#include "cash/DefAcreDesc.h"

#include "cash/ItensAvulsos.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "shell/DMPrincipal.h"
#include "shell/Janelas.h"
#include "shell/Mensagens.h"
#include "shell/Texto.h"
#include "shell/Utf8.h"

#include <QVariant>

#include <cmath>

namespace {
// Whole cents of a value given in cents, a half away from zero; the nudge takes in the binary
// error of a decimal typed as a double (10,005 is 10,00499... as a double).
qint64 centavosDefAcreDesc(long double centavos)
{
    const long double ajuste = centavos < 0 ? -1e-6L : 1e-6L;
    return static_cast<qint64>(std::llround(centavos + ajuste));
}
} // namespace

bool TDefAcreDesc::MudaPercentual(const QString& sTexto) { return muda(sTexto, true); }
bool TDefAcreDesc::MudaValor(const QString& sTexto) { return muda(sTexto, false); }

bool TDefAcreDesc::muda(const QString& sTexto, bool bPercentual)
{
    dInformado = 0;
    if (sTexto.trimmed().isEmpty())
        return true;
    double v = 0;
    if (!Texto::LeNumero(sTexto, v) || !std::isfinite(v)) {
        m_p.Mensagens().Aviso(s("Valor do ") + sTipo + s(" ") + s("inválido. Digite novamente."), kAviso);
        return false;
    }
    const long double centavos = bPercentual ? static_cast<long double>(qRound64(dTotal * 100)) * v / 100.0L
                                             : static_cast<long double>(v) * 100.0L;
    dInformado = static_cast<double>(centavosDefAcreDesc(centavos)) / 100.0;
    return true;
}

void TDefAcreDesc::Aplica() { m_p.dValorInformado = dInformado; }

bool AcreDesc::DefineNaFatura(TDMPrincipal& principal, QWidget* janela, int iCodFatura, bool bDesconto)
{
    if (!principal.TemAutorizacao(bDesconto ? kTelaDesconto : kTelaAcrescimo))
        return false;
    const double dTotal =
        Sql::Primeiro(principal.DBAUTO(), QStringLiteral("SELECT CM_TOT_TAL FROM TAB_FATURA WHERE CM_COD_FATURA = ?"), {iCodFatura})
            .toDouble();
    principal.dValorInformado = -1;
    Janelas::AbreModalEsmaecido(QStringLiteral("TFrmDefAcreDesc"), principal, janela,
                                {{"sGrpDefine", bDesconto ? s("DESCONTO") : s("ACRÉSCIMO")},
                                 {"sLblTotal", s("Total da Fatura")},
                                 {"sLblTotalDef", bDesconto ? s("Total do desconto") : s("Total do acréscimo")},
                                 {"sTipo", bDesconto ? s("desconto") : s("acréscimo")},
                                 {"dTotal", dTotal}});
    if (principal.dValorInformado < 0)
        return false;
    GravaNaFatura(principal, iCodFatura, bDesconto, principal.dValorInformado);
    return true;
}

void AcreDesc::GravaNaFatura(TDMPrincipal& principal, int iCodFatura, bool bDesconto, double dValor)
{
    TUnitOfWork u(principal.DBAUTO());
    const QString sql = bDesconto ? QStringLiteral("UPDATE TAB_FATURA SET CM_TOT_DES = ? WHERE CM_COD_FATURA = ?")
                                  : QStringLiteral("UPDATE TAB_FATURA SET CM_TOT_ACR = ? WHERE CM_COD_FATURA = ?");
    TotaisFatura::Prende(principal, iCodFatura);
    ExecutaComando(principal.DBAUTO(), sql, {qRound64(dValor * 100) / 100.0, iCodFatura});
    TotaisFatura::Recalcula(principal, iCodFatura);
    u.Confirma();
}
