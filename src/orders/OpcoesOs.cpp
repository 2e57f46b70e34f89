#include "orders/OpcoesOs.h"

#include "core/StatusDocumento.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "orders/FrmDMImpOs.h"
#include "orders/ImpOs.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariantMap>

namespace OpcoesOs {

namespace {

QVariantMap linha(TDMPrincipal& p, const QString& sql, const QVariantList& valores)
{
    QSqlQuery q = Sql::Consulta(p.DBAUTO(), sql, valores);
    QVariantMap m;
    if (q.next()) {
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            m.insert(r.fieldName(i), q.value(i));
    }
    return m;
}

QString config(TDMPrincipal& p, const char* coluna)
{
    return Sql::Primeiro(p.DBAUTO(), s("SELECT FIRST 1 %1 FROM TAB_CON_FIG").arg(QLatin1String(coluna))).toString().trimmed();
}

} // namespace

QString TipoCaminho(TModeloTexto modelo, bool b80mm)
{
    switch (modelo) {
    case TModeloTexto::Matricial: return s("IMPRESSÃO MATRICIAL");
    case TModeloTexto::Matricial2: return s("IMPRESSÃO MATRICIAL 2");
    case TModeloTexto::Bobina: return b80mm ? s("BOBINA 80MM") : s("BOBINA 89MM");
    case TModeloTexto::Bobina2: return b80mm ? s("BOBINA 2 - 80MM") : s("BOBINA 2 - 89MM");
    case TModeloTexto::Reduzida: return s("REDUZIDA");
    case TModeloTexto::Nenhum: break;
    }
    return {};
}

QString Localizacao(TDMPrincipal& principal, int iCodEst)
{
    const QString sNenhuma = s("Sem registro de localização");
    const QVariantMap prod = linha(principal, s("SELECT CM_LOC_EST, CM_COD_LOC FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"), {iCodEst});
    if (prod.isEmpty())
        return sNenhuma;
    if (config(principal, "CM_TIP_LOCAL") != s("AT")) {
        const QString t = prod.value(s("CM_LOC_EST")).toString();
        return t.trimmed().isEmpty() ? sNenhuma : t;
    }
    const int iBox = prod.value(s("CM_COD_LOC")).toInt();
    if (iBox <= 0)
        return sNenhuma;
    const QVariantMap l = linha(principal,
                                s("SELECT C.CM_DES_COR, E.CM_DES_EST, E.CM_ORI_NTE, P.CM_DES_PRA, B.CM_DES_BOX FROM TAB_CAD_BOX B "
                                  "JOIN TAB_PRA_TLE P ON P.CM_COD_PRA = B.CM_COD_PRA "
                                  "JOIN TAB_EST_NTE E ON E.CM_COD_EST = P.CM_COD_EST "
                                  "JOIN TAB_COR_DOR C ON C.CM_COD_COR = E.CM_COD_COR WHERE B.CM_COD_BOX = ?"),
                                {iBox});
    if (l.isEmpty())
        return sNenhuma;
    const auto v = [&l](const char* c) { return l.value(s(c)).toString(); };
    return v("CM_DES_COR") + s(" - ") + v("CM_DES_EST") + s(" - Lado: [") + v("CM_ORI_NTE") + s("]  - ") + v("CM_DES_PRA") +
           s(" - ") + v("CM_DES_BOX");
}

void PreencheDeclarante(TDMPrincipal& principal, int iCodOs)
{
    const QVariantMap os = linha(principal, s("SELECT CM_COD_CLI, CM_COD_USR_CLI, CM_NOM_DECLARACAO FROM TAB_CAD_OS WHERE CM_COD_OS = ?"),
                                 {iCodOs});
    if (os.isEmpty() || !os.value(s("CM_NOM_DECLARACAO")).toString().trimmed().isEmpty())
        return;
    const int iCli = os.value(s("CM_COD_CLI")).toInt();
    const int iRep = os.value(s("CM_COD_USR_CLI")).toInt();
    QString sNome, sCpf;
    if (iRep <= 0) {
        const QVariantMap cli = linha(principal, s("SELECT CM_PES_SOA, CM_RAZ_SOC, CM_CNPJ_CLI FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {iCli});
        if (cli.value(s("CM_PES_SOA")).toString().trimmed() != s("F"))
            return;
        sNome = cli.value(s("CM_RAZ_SOC")).toString();
        sCpf = cli.value(s("CM_CNPJ_CLI")).toString();
    } else {
        const QVariantMap rep = linha(principal, s("SELECT CM_NOM_REP, CM_CPF_REP FROM TAB_CAD_REP WHERE CM_COD_CLI = ? AND CM_COD_REP = ?"),
                                      {iCli, iRep});
        if (rep.isEmpty())
            return;
        sNome = rep.value(s("CM_NOM_REP")).toString();
        sCpf = rep.value(s("CM_CPF_REP")).toString();
    }
    Sql::Consulta(principal.DBAUTO(), s("UPDATE TAB_CAD_OS SET CM_NOM_DECLARACAO = ?, CM_CPF_DECLARACAO = ? WHERE CM_COD_OS = ?"),
                  {sNome.left(150), sCpf.left(20), iCodOs});
}

QString ObsGravavel(const QString& sObs)
{
    QString t = sObs;
    t.remove(QLatin1Char('\t'));
    return t.left(kMaxObs);
}

void GravaObs(TDMPrincipal& principal, int iCodOs, const QString& sObs)
{
    Sql::Consulta(principal.DBAUTO(), s("UPDATE TAB_CAD_OS SET CM_OBS_IMP = ? WHERE CM_COD_OS = ?"), {ObsGravavel(sObs), iCodOs});
}

bool StatusFechado(const QString& sStatus)
{
    static const QStringList fechados = {Codigo(TStatusDocumento::Cancelada), Codigo(TStatusDocumento::Caixa),
                                         Codigo(TStatusDocumento::Carteira), Codigo(TStatusDocumento::Faturada),
                                         Codigo(TStatusDocumento::Quitada)};
    return fechados.contains(sStatus.trimmed());
}

bool PodeAlterarOS(TDMPrincipal& principal, int iCodOs)
{
    const QString sStatus =
        Sql::Primeiro(principal.DBAUTO(), s("SELECT CM_STA_TUS FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {iCodOs}).toString().trimmed();
    if (!StatusFechado(sStatus))
        return true;
    principal.Mensagens().Aviso(s("Essa OS está marcada como: ") + sStatus + s(", ") + s("Portanto não pode ser alterada."), s("Aviso"));
    return false;
}

bool ImprimeProfissional(TDMPrincipal& principal)
{
    return config(principal, "CM_IMP_SV") == s("FUN");
}

void GravaImpSv(TDMPrincipal& principal, bool bProfissional)
{
    Sql::Consulta(principal.DBAUTO(), s("UPDATE TAB_CON_FIG SET CM_IMP_SV = ?"), {bProfissional ? s("FUN") : s("TIP")});
}

QString Rodape()
{
    return s("ATENÇÃO PREZADO CLIENTE: Não assumimos a responsabilidade por quaisquer objetos, documentos ou valores "
             "deixados no interior do veículo.  Materiais usados, não reclamados na entrega do veículo, serão "
             "considerados sucata e, como tal, serão descartados.");
}

QString Garantia(const QString& sMeses, const QString& sKm)
{
    if (!sMeses.isEmpty() && !sKm.isEmpty())
        return s("A garantia é de ") + sMeses + s(" ou") + s(" ") + sKm + s(" rodados.");
    if (!sMeses.isEmpty())
        return s("A garantia é de ") + sMeses;
    if (!sKm.isEmpty())
        return s("A garantia é de ") + sKm + s(" rodados");
    return {};
}

bool LeValor(const QString& sTexto, TCentavos& dValor)
{
    // A daily fee is never below zero.
    TCentavos v;
    if (!TCentavos::Le(sTexto, v) || v.Negativo())
        return false;
    dValor = v;
    return true;
}

QString FraseDiaria(const QString& sDiaria)
{
    TCentavos d;
    if (!LeValor(sDiaria, d) || !d.Positivo())
        return {};
    return s("A DIÁRIA CUSTA R$ ") + sDiaria + s(" CASO O VEÍCULO JÁ TENHA") + s("\r") + s("SIDO LIBERADO PELA OFICINA.");
}

QString NomeRepresentante(TDMPrincipal& principal, int iCodCli, int iCodRep)
{
    return Sql::Primeiro(principal.DBAUTO(), s("SELECT CM_NOM_REP FROM TAB_CAD_REP WHERE CM_COD_CLI = ? AND CM_COD_REP = ?"),
                         {iCodCli, iCodRep})
        .toString();
}

void PreencheRelatorio(TDMPrincipal& principal, int iCodOs, const TOpcoes& op, TFrmDMImpOS& rel)
{
    const QVariantMap os =
        linha(principal, s("SELECT CM_COD_CLI, CM_MES_GAR, CM_KM_GAR FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {iCodOs});
    rel.bOrcAvulso = false;
    rel.iCodOS = iCodOs;
    rel.bImpPgt = op.bRecebimentos;
    rel.bcodprod = op.bCodProd;
    rel.sTituloProfTip = op.bProfissional ? s("PROFISSIONAL") : s("TIPO SV");
    rel.bDeclaracao = op.bDeclaracao;
    rel.sDeclaracao = op.bDeclaracao ? ImpOs::DeclaracaoDoDocumento(principal, iCodOs, s("OS")) : QString();
    rel.sRodape = op.bRodape ? Rodape() : QString();
    rel.sDiaria = FraseDiaria(op.sDiaria);
    rel.sGarantia = Garantia(os.value(s("CM_MES_GAR")).toString(), os.value(s("CM_KM_GAR")).toString());
    rel.bImpObs = op.bObs;
    rel.bOcultaEnd = !op.bEndereco;
    rel.bOcultaCNPJ = !op.bDocumentos;
    rel.bPercDesconto = op.bPercentual;
    rel.bDiasUteis = false;
    rel.bComFotos = op.bFotos;
    rel.bRepresentante = op.bRepresentante;
    rel.sRepresentante = NomeRepresentante(principal, os.value(s("CM_COD_CLI")).toInt(), op.iCodRep);
    rel.TipoImpressao = static_cast<ImpOS>(qBound(0, op.iTipo, 4));
}

bool ConfirmaReimpressao(TDMPrincipal& principal, int iCodOs)
{
    const QString sImp =
        Sql::Primeiro(principal.DBAUTO(), s("SELECT CM_OS_IMP FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {iCodOs}).toString().trimmed();
    if (sImp != s("S") || config(principal, "CM_AVI_RIMP_OS") != s("S"))
        return true;
    return principal.Mensagens().Pergunta(s("Essa OS já foi impressa. Deseja imprimi-la novamente?"), s("Aviso"));
}

void MarcaImpressa(TDMPrincipal& principal, int iCodOs)
{
    // Printed and, where the settings say so, blocked: both marks or neither.
    TUnitOfWork u(principal.DBAUTO());
    Sql::Consulta(principal.DBAUTO(), s("UPDATE TAB_CAD_OS SET CM_OS_IMP = 'S' WHERE CM_COD_OS = ? AND CM_OS_IMP IS NULL"), {iCodOs});
    if (Texto::StringToBoolean(config(principal, "CM_BLQ_OS_IMP")))
        Sql::Consulta(principal.DBAUTO(),
                      s("UPDATE TAB_CAD_OS SET CM_BLO_QUE = 'S' WHERE CM_COD_OS = ? AND TRIM(COALESCE(CM_NUM_COO, '')) = ''"), {iCodOs});
    u.Confirma();
}

} // namespace OpcoesOs
