#include "orders/CopiaSeguradoraOs.h"

#include "database/Sql.h"
#include "online/EnviodeEmail.h"
#include "orders/FrmDMImpOs.h"
#include "ui/Cadastro.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "orders/OpcoesOs.h"
#include "core/Utf8.h"
#include "context/TextoArquivos.h"

namespace CopiaSeguradoraOs {

bool DiariaValida(TDMPrincipal& principal, const QString& sDiaria)
{
    if (sDiaria.trimmed().isEmpty())
        return true;
    TCentavos d;
    const bool ok = OpcoesOs::LeValor(sDiaria, d);
    if (!ok)
        principal.Mensagens().Aviso(s("O valor da diaria definido, não é valído."), kAviso);
    return ok;
}

void PreencheRequisicao(TFrmDMImpOS& dm, int iCodOS, const TOpcoes& op)
{
    dm.iCodOS = iCodOS;
    dm.TipoImpressao = ImpOS::OSSeguradora;
    dm.sTituloProfTip = op.sTituloProfTip;
    dm.sRodape = op.sRodape;
    dm.sDiaria = OpcoesOs::FraseDiaria(op.sDiaria); // worded as on the ordinary print
    dm.sGarantia = op.sGarantia;
    dm.bImpObs = op.bImpObs;
    dm.bComFotos = op.bComFotos;
    dm.bOcultaEnd = op.bOcultaEnd;
    dm.bOcultaCNPJ = op.bOcultaCNPJ;
    dm.bImpPgt = false;
    dm.bcodprod = false;
    dm.bDeclaracao = false;
    dm.bPercDesconto = false;
    dm.bRepresentante = false;
}

QString NomeProposto(TDMPrincipal& principal, int iCodOS)
{
    QString num;
    TentaCadastro(principal, [&] {
        num = Sql::Primeiro(principal.DBAUTO(), QStringLiteral("SELECT CM_NUM_OS FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {iCodOS})
                  .toString()
                  .trimmed();
    });
    return QStringLiteral("OS_SEG_") + num;
}

bool EnviaPorEmail(TDMPrincipal& principal, QWidget* pai, int iCodOS, const TOpcoes& op)
{
    if (!DiariaValida(principal, op.sDiaria))
        return false;
    int iCodCli = -1;
    TentaCadastro(principal, [&] {
        const QVariant v =
            Sql::Primeiro(principal.DBAUTO(), QStringLiteral("SELECT CM_COD_CLI FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {iCodOS});
        iCodCli = v.isNull() ? -1 : v.toInt();
    });
    QString arquivo;
    {
        TFrmDMImpOS dm(principal);
        PreencheRequisicao(dm, iCodOS, op);
        // A name of its own in this station's folder: two stations mailing insurer copies at once
        // never send each other's file.
        arquivo = dm.GerarPDFTemporario();
    }
    if (arquivo.isEmpty()) {
        principal.Mensagens().Informacao(s("Não foi possível gerar o PDF."), kInformacao);
        return false;
    }
    TEnviodeEmail::TPedido pedido;
    pedido.tipoEmail = TtipoEmails::tpOS;
    pedido.iCodCli = iCodCli; // the customer's address is proposed, not the insurer's
    pedido.anexos.append({arquivo, false});
    TEnviodeEmail::AbreJanela(principal, pai, pedido);
    TFrmDMImpOS::RemovePDFTemporario(arquivo);
    return true;
}

bool SalvaPDF(TDMPrincipal& principal, int iCodOS, const TOpcoes& op,
              const std::function<QString(const QString& sProposto)>& escolhe)
{
    if (!DiariaValida(principal, op.sDiaria))
        return false;
    const QString caminho = escolhe(NomeProposto(principal, iCodOS));
    if (caminho.isEmpty())
        return false;
    TFrmDMImpOS dm(principal);
    PreencheRequisicao(dm, iCodOS, op);
    const bool ok = dm.GerarPDF(caminho);
    principal.Mensagens().Informacao(ok ? s("Arquivo gerado com sucesso.") : s("Não foi possível gerar o PDF."), kInformacao);
    return ok;
}

bool SalvaPDF(TDMPrincipal& principal, QWidget* pai, int iCodOS, const TOpcoes& op)
{
    return SalvaPDF(principal, iCodOS, op, [&](const QString& sProposto) {
        const QString base = Texto::PedeCaminhoSalvaPDF(sProposto, principal.Mensagens(), pai);
        return base.isEmpty() ? base : base + QStringLiteral(".pdf");
    });
}

} // namespace CopiaSeguradoraOs
