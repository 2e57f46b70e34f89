/*
 * Turns the options chosen for a budget into the fields of the report module, and reads or updates
 * single columns of the budget's row in TAB_CAD_OS. PreencheRelatorio derives from the chosen
 * output which options count and then fills the module, querying the declaration and the warranty
 * only when that output carries them. The remaining functions go straight to the database and keep
 * no state, so each call sees the row as it is then.
 */
#include "orders/ImpOrcOpcoes.h"

#include "database/Sql.h"
#include "database/ErroBanco.h"
#include "database/SqlLinhas.h"
#include "orders/FrmDMImpOs.h"
#include "orders/ImpOs.h"
#include "orders/OpcoesOs.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

namespace OpcoesOrc {

QString Rodape()
{
    return s("ATENÇÃO PREZADO CLIENTE: Não assumimos responsabilidade por objetos, dinheiro etc. deixados no interior do veículo.  "
             "O Material usado e não reclamado na entrega do veículo será considerado sucata, e como tal, destruído.");
}

QString FraseDiasUteis(const QString& sDias)
{
    return s("Entrega em ") + sDias + s(" dias úteis.");
}

QString TipoCaminhoAvulso(OpcoesOs::TModeloTexto modelo, bool b80mm)
{
    if (modelo == OpcoesOs::TModeloTexto::Bobina && b80mm)
        return s("BOBINA");
    return OpcoesOs::TipoCaminho(modelo, b80mm);
}

void PreencheRelatorio(TDMPrincipal& principal, int iCodOs, const TOpcoes& op, TSaida saida, TFrmDMImpOS& rel, bool bAvulso)
{
    const bool bSeguradora = saida == TSaida::ImpressaoSeguradora || saida == TSaida::PDFSeguradora || saida == TSaida::EmailSeguradora;
    const bool bImpressao = saida == TSaida::Impressao || saida == TSaida::ImpressaoSeguradora;
    // The insurer's PDF and e-mail leave the declaration, product codes and percentages out.
    const bool bMarcas = saida != TSaida::PDFSeguradora && saida != TSaida::EmailSeguradora;
    // Each field below gets a value on every call, cleared when its option is off, so a module
    // used for a second output keeps nothing here from the first.
    rel.iCodOS = iCodOs;
    rel.bOrc = true;
    rel.bOrcAvulso = bAvulso;
    rel.bImpPgt = false;
    rel.sTituloProfTip = op.bProfissional ? s("PROFISSIONAL") : s("TIPO SV");
    rel.sRodape = op.bRodape ? Rodape() : QString();
    rel.sDiaria.clear();
    rel.bImpObs = op.bObs;
    rel.bOcultaEnd = bAvulso || !op.bEndereco;
    rel.bOcultaCNPJ = !op.bDocumentos;
    rel.bComFotos = op.bFotos;
    // With no model chosen (possible through the kept settings) a PDF is the full sheet.
    rel.TipoImpressao = bSeguradora ? ImpOS::OSSeguradora : static_cast<ImpOS>(op.iTipo == 1 || op.iTipo == 3 ? op.iTipo : 0);
    rel.bDeclaracao = bMarcas && op.bDeclaracao;
    // Read after bDeclaracao is settled: with it off the declaration is not queried and the text
    // stays empty.
    rel.sDeclaracao = rel.bDeclaracao ? ImpOs::DeclaracaoDoDocumento(principal, iCodOs, s("OC")) : QString();
    rel.bcodprod = bMarcas && op.bCodProd;
    rel.bPercDesconto = bMarcas && op.bPercentual;
    rel.bDiasUteis = bImpressao && op.bDiasUteis;
    rel.sDiasUteis = rel.bDiasUteis ? FraseDiasUteis(op.sDiasUteis) : QString();
    // The warranty goes only with the two printed outputs; PDF and e-mail get it blank.
    if (bImpressao) {
        const QVariantMap os = Sql::PrimeiraLinha(principal.DBAUTO(), s("SELECT CM_MES_GAR, CM_KM_GAR FROM TAB_CAD_OS WHERE CM_COD_OS = ?"),
                                                  {iCodOs});
        rel.sGarantia = OpcoesOs::Garantia(os.value(s("CM_MES_GAR")).toString(), os.value(s("CM_KM_GAR")).toString());
    } else
        rel.sGarantia.clear();
}

int Seguradora(TDMPrincipal& principal, int iCodOs)
{
    const QVariant v = Sql::Primeiro(principal.DBAUTO(), s("SELECT CM_COD_SEG FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {iCodOs});
    // Without the null test a NULL column would come back as 0.
    return v.isNull() ? -1 : v.toInt();
}

bool DefineSeguradora(TDMPrincipal& principal, int iCodOs, int iCodSeg)
{
    // The code is stored as given, so -1 is written as a value, not as NULL; the result tells
    // whether a row was updated.
    return ExecutaComando(principal.DBAUTO(), s("UPDATE TAB_CAD_OS SET CM_COD_SEG = ? WHERE CM_COD_OS = ?"), {iCodSeg, iCodOs}) > 0;
}

void GravaApoliceSinistro(TDMPrincipal& principal, int iCodOs, const QString& sApolice, const QString& sSinistro)
{
    // Both columns are written together, so a caller changing one must pass the current value of
    // the other.
    Sql::Consulta(principal.DBAUTO(), s("UPDATE TAB_CAD_OS SET CM_APO_LIC = ?, CM_SINS_TRO = ? WHERE CM_COD_OS = ?"),
                  {sApolice, sSinistro, iCodOs});
}

bool PodeAlterarOS(TDMPrincipal& principal, int iCodOs)
{
    const QString sStatus =
        Sql::Primeiro(principal.DBAUTO(), s("SELECT CM_STA_TUS FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {iCodOs}).toString().trimmed();
    // StatusFechado alone decides; the trimmed status is also shown in the notice.
    if (!OpcoesOs::StatusFechado(sStatus))
        return true;
    principal.Mensagens().Aviso(s("Esse ORÇAMENTO está marcado como: ") + sStatus + s(",") + s(" ") + s("Portanto não pode ser alterado."),
                                s("Aviso"));
    return false;
}

} // namespace OpcoesOrc
