// The header of the NF-e being prepared: its insert defaults, taken from the settings and from
// the last document of the same kind, and its save (party name, key, link to its source).
#include "fiscal/nfe/preparacao/PrepNFe.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "database/UnitOfWork.h"
#include "fiscal/comum/ConfigNFe.h"
#include "fiscal/comum/RelogioFiscal.h"
#include "fiscal/nfe/emissao/NovoModuloNFE.h"
#include "context/DMPrincipal.h"

#include <QDateTime>

namespace {

enum class TTipoCabecalhoPrepNFe { Saida, Devolucao, Entrada };

// The greatest key of a model "55" document of the kind: an exit has no supplier, a return its
// return code, an entry its entry code.
QVariantMap ultimoPrepNFeCabecalho(const QSqlDatabase& db, TTipoCabecalhoPrepNFe tipo)
{
    QString sOnde;
    switch (tipo) {
    case TTipoCabecalhoPrepNFe::Saida: sOnde = s("(CM_COD_FOR IS NULL OR CM_COD_FOR = -1)"); break;
    case TTipoCabecalhoPrepNFe::Devolucao: sOnde = s("CM_COD_DEV > 0"); break;
    case TTipoCabecalhoPrepNFe::Entrada: sOnde = s("CM_COD_NF > 0"); break;
    }
    const QVariant iCod =
        Sql::Primeiro(db, s("SELECT MAX(CM_COD_DANFE) FROM TAB_CAB_DANFE WHERE TRIM(CM_MOD_ELO) = ? AND ") + sOnde, {s("55")});
    if (iCod.isNull() || !iCod.isValid())
        return {};
    return Sql::PrimeiraLinha(db, s("SELECT * FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ? AND TRIM(CM_MOD_ELO) = ?"), {iCod, s("55")});
}

} // namespace

TRegistroNFe& TPrepNFe::NovoCabecalho()
{
    const TTipoCabecalhoPrepNFe tipo = !bDevolucao ? TTipoCabecalhoPrepNFe::Saida
                                     : iCodNF < 1  ? TTipoCabecalhoPrepNFe::Devolucao
                                                   : TTipoCabecalhoPrepNFe::Entrada;
    const TConfigNFe cfg = CarregaConfigNFe(Db());
    const QDateTime agora = RelogioFiscal::Agora(m_principal);
    TRegistroNFe& cab = m_doc.NovoCabecalho();

    cab.Define(s("CM_LOC_ENTRG"), s("N"));
    cab.Define(s("CM_LOC_RETIR"), s("N"));
    cab.Define(s("CM_LYT_DANFE"), 1);
    cab.Define(s("CM_TIP_OPE"), 1);
    cab.Define(s("CM_CONSU_FINAL"), 1);
    cab.Define(s("CM_IND_PRES"), 1);
    // The environment the emission takes from the settings: 1 production, 2 homologation.
    cab.Define(s("CM_TIP_AMB"), cfg.sAmbiente.trimmed() == s("1") ? 1 : 2);
    cab.Define(s("CM_DAT_EMI"), agora.date());
    cab.Define(s("CM_HOR_EMI"), agora.time());
    cab.Define(s("CM_NOVO_HORA_EMI"), agora.time());
    cab.Define(s("CM_DAT_ENT_SAI"), agora.date());
    cab.Define(s("CM_DAT_SV"), agora.date());
    cab.Define(s("CM_REF_ECF"), s("N"));
    if (tipo != TTipoCabecalhoPrepNFe::Saida)
        cab.Define(s("CM_IND_PRES"), 9);
    if (tipo == TTipoCabecalhoPrepNFe::Entrada)
        cab.Define(s("CM_TIP_OPE"), 0);

    const QVariantMap ult = ultimoPrepNFeCabecalho(Db(), tipo);
    const auto doUltimo = [&](const char* c) { return ult.value(QString::fromLatin1(c)); };

    QString sSerie = tipo == TTipoCabecalhoPrepNFe::Saida       ? cfg.sSerieNFe
                   : tipo == TTipoCabecalhoPrepNFe::Entrada     ? cfg.sSerieEnt
                                                                : cfg.sSerieDev;
    sSerie = sSerie.trimmed();
    if (sSerie.isEmpty())
        sSerie = doUltimo("CM_SER_IE").toString().trimmed();
    if (!sSerie.isEmpty())
        cab.Define(s("CM_SER_IE"), sSerie);
    cab.Define(s("CM_MOD_ELO"), s("55"));

    // A new document is sent normally unless the settings say the state's authority is down: then
    // to its contingency authority (SVC-AN 6 or SVC-RS 7, the one the module sends to). A
    // contingency never passes from the last document to the next.
    const int iSVC = cfg.bEmiteSVC ? TFrmNovoModuloNFE::TipoEmissaoSVC(RelogioFiscal::UFEmpresa(Db())) : 1;
    if (iSVC == 1) {
        cab.Define(s("CM_TIP_EMI"), 1);
    } else {
        cab.Define(s("CM_TIP_EMI"), iSVC);
        cab.Define(s("CM_DAT_DPEC"), agora.date());
        cab.Define(s("CM_HOR_DPEC"), agora.time());
        if (!doUltimo("CM_JUST_DPEC").isNull() && doUltimo("CM_JUST_DPEC").isValid())
            cab.Define(s("CM_JUST_DPEC"), doUltimo("CM_JUST_DPEC"));
    }
    for (const char* c : {"CM_FIN_ALD", "CM_FOR_PGT", "CM_MOD_FRETE"})
        if (!doUltimo(c).isNull() && doUltimo(c).isValid())
            cab.Define(QString::fromLatin1(c), doUltimo(c));

    QString sNat = tipo == TTipoCabecalhoPrepNFe::Saida   ? cfg.sNatOpeNFe
                 : tipo == TTipoCabecalhoPrepNFe::Entrada ? cfg.sNatOpeEnt
                                                          : cfg.sNatOpeDev;
    sNat = sNat.trimmed();
    if (sNat.isEmpty())
        sNat = doUltimo("CM_NAT_OPE").toString().trimmed();
    if (!sNat.isEmpty())
        cab.Define(s("CM_NAT_OPE"), sNat);
    cab.Define(s("CM_CALC_PADRAO"), s("S"));
    return cab;
}

bool TPrepNFe::GravaCabecalho()
{
    TRegistroNFe& cab = m_doc.Cabecalho();
    // The party's name as the document prints it; the last party that applies wins, and a party
    // that cannot be read leaves the name as it was.
    try {
        const auto nome = [&](const char* sql, int iCod) {
            const QVariant v = Sql::Primeiro(Db(), QString::fromLatin1(sql), {iCod});
            if (v.isValid() && !v.isNull())
                cab.Define(s("CM_RAZ_SOC"), v.toString().left(150));
        };
        if (cab.Inteiro(s("CM_COD_CLI")) > 0)
            nome("SELECT CM_RAZ_SOC FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?", cab.Inteiro(s("CM_COD_CLI")));
        if (bNFCe)
            ; // the consumer's name only
        else if (cab.Inteiro(s("CM_COD_FOR")) > 0)
            nome("SELECT CM_RAZ_SOC FROM TAB_CAD_FOR WHERE CM_COD_FOR = ?", cab.Inteiro(s("CM_COD_FOR")));
        if (!bNFCe && cab.Inteiro(s("CM_COD_SEG")) > 0)
            nome("SELECT CM_NOM_SEG FROM TAB_CAD_SEG WHERE CM_COD_SEG = ?", cab.Inteiro(s("CM_COD_SEG")));
    } catch (const TErroBanco&) {
    }

    // A new NF-e's final-consumer indicator is its party's, so the lines' rules (the ST retained,
    // the DIFAL) take the branch of the sale it is.
    if (cab.Novo() && !bNFCe && !m_doc.NFCe())
        cab.Define(s("CM_CONSU_FINAL"), ConsumidorFinalDoDestinatario());

    TUnitOfWork uow(Db());
    if (cab.Novo()) {
        // Both keys before anything is written: a refusal leaves no header without its link.
        const int iCod = m_principal.Incrementa(s("TAB_CAB_DANFE"), s("CM_COD_DANFE"));
        const bool bSemLigacao = bLoteDanfe || bNFCe; // the maker writes the links
        const int iCtr = bSemLigacao ? 1 : m_principal.Incrementa(s("TAB_CTR_DANFE"), s("CM_COD_CTR_DANFE"));
        if (iCod <= 0 || iCtr <= 0) {
            Mensagens().Aviso(s("Não foi possível criar uma NF-e. Tente novamente."), kAviso);
            return false;
        }
        cab.Define(s("CM_COD_DANFE"), iCod);
        try {
            cab.Grava();
        } catch (...) {
            // The row stays new, without the key it did not get.
            cab.Define(s("CM_COD_DANFE"), QVariant());
            throw;
        }
        iCodDanfeCriada = iCod;
        if (!bSemLigacao) {
            const auto ref = [&](const char* c) {
                return cab.Nulo(QString::fromLatin1(c)) ? QVariant(-1) : cab.Valor(QString::fromLatin1(c));
            };
            Sql::Consulta(Db(),
                          s("INSERT INTO TAB_CTR_DANFE (CM_COD_CTR_DANFE, CM_COD_DANFE, CM_COD_OS, CM_COD_VND, CM_COD_DEV, CM_COD_NF) "
                            "VALUES (?, ?, ?, ?, ?, ?)"),
                          {iCtr, iCod, ref("CM_COD_OS"), ref("CM_COD_VND"), ref("CM_COD_DEV"), ref("CM_COD_NF")});
        }
    } else {
        const bool bNovaData = cab.Alteradas().contains(s("CM_DAT_EMI"));
        cab.Grava();
        uow.Confirma();
        // A date moved into a year the reform ends or zeroes a tax in takes it off the lines.
        if (bNovaData)
            if (const QStringList avisos = AplicaTributosDoDia(); !avisos.isEmpty())
                Mensagens().Informacao(avisos.join(s("\n")), kInformacao);
        return true;
    }
    uow.Confirma();
    return true;
}
