#include "orders/ImpOsTermica.h"
#include "orders/ImpOsTexto.h"

#include "devices/ComunicImpressorasMP.h"
#include "devices/ComunicaDaruma.h"
#include "devices/ConfigsBematech.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

namespace {

constexpr int kColunasTm = 48;

struct TTm {
    bool bDaruma = false;
    QString lf() const { return s("\n"); }
    // The line end of the places where Daruma's own wrap ends the line.
    QString lfBema() const { return bDaruma ? QString() : s("\n"); }
};

QStringList blocosTm(const ImpOs::TDadosTexto& d, const ImpOs::TOpcoesTermica& op, const TTm& t)
{
    using namespace ImpOsTexto;
    const QVariantMap& a = d.aut;
    const QVariantMap& o = d.os;
    const QVariantMap& c = d.cli;
    const QString LF = t.lf();
    QStringList blocos;

    blocos << tracoIo(kColunasTm) + LF + txIo(a, "CM_FAN_TAS").left(kColunasTm) + LF + s("END:") + txIo(a, "CM_END").left(29) + s(",") +
                  txIo(a, "CM_NUM_END") + LF + s("CIDADE:") + txIo(a, "CM_CID") + s("  UF:") + txIo(a, "CM_UF") + LF + s("TEL:") +
                  txIo(a, "CM_TELS") + LF + s("CNPJ:") + txIo(a, "CM_CNPJ") + s("  IE:") + txIo(a, "CM_IE") + LF +
                  tracoIo(kColunasTm) + t.lfBema();

    if (t.bDaruma)
        blocos << s("DATA EMISSAO:") + d.emissao.date().toString(s("dd/MM/yyyy"));
    else
        blocos << s("DATA EMISSAO:") + d.emissao.toString(s("dd/MM/yyyy hh:mm:ss")) + LF;

    QString entrada = s("ENTRADA:") + dataTextoIo(o.value(s("CM_DAT_ENT"))) + s(" ");
    const QString saida = dataTextoIo(o.value(s("CM_DAT_SAI")));
    if (!saida.isEmpty())
        entrada += s("  SAIDA:") + saida;
    QString end = s("END:") + txIo(c, "CM_END_CLI");
    if (!txIo(c, "CM_NUM_END").isEmpty()) {
        const QString nr = (s(",Nr:") + txIo(c, "CM_NUM_END")).trimmed();
        end = end.left(kColunasTm - int(nr.size())).trimmed() + nr;
    }
    QStringList tels;
    for (const char* col : {"CM_TEL1_CLI", "CM_TC1_CLI", "CM_TCM_CLI"})
        if (!txIo(c, col).isEmpty())
            tels << txIo(c, col);
    blocos << s("ORDEM DE SERVICO:") + txIo(o, "CM_NUM_OS") + LF + entrada + LF + tracoIo(20) + s("CLIENTE") + tracoIo(21) + LF +
                  s("CLIENTE:") + txIo(c, "CM_RAZ_SOC") + LF + end + LF + s("TEL:") + tels.join(s("/")) + LF + tracoIo(20) +
                  s("VEICULO") + tracoIo(21) + LF +
                  parIo(s("MODELO:") + txIo(o, "CM_VEC").left(28), s(" PLACA:") + txIo(o, "CM_PLC_VEC"), 46) + LF +
                  parIo(s("COR:") + txIo(o, "CM_COR_VEC").left(27), s(" KM:") + txIo(o, "CM_KM_OS"), kColunasTm) + t.lfBema();

    QString cabecalho = tracoIo(11) + s("ITENS DA ORDEM DE SERVICO") + tracoIo(12) + LF +
                        s("ITEM CODIGO DESCRICAO   QTD. UN. VL_UNIT VL_ITEM") + LF + tracoIo(kColunasTm) + LF;
    int n = 0;
    const auto item = [&](const QString& cod, const QString& des, const QString& qtd, QString un, double q, TCentavos unit) {
        ++n;
        const QString num = n < 100 ? QString::number(n).rightJustified(3, QLatin1Char('0')) : QString::number(n);
        QString sc = cod.left(13);
        if (sc.size() <= 12)
            sc = sc.leftJustified(14);
        QString sd = des.left(29);
        const int limite = t.bDaruma ? 27 : 28;
        if (sd.size() <= limite)
            sd = sd.leftJustified(limite + 2);
        QString la = num + s(" ") + sc + s(" ") + sd;
        // A padding blank past the last column would wrap into an empty line of its own.
        while (la.size() > kColunasTm && la.endsWith(QLatin1Char(' ')))
            la.chop(1);
        const QString qs = qtd.size() <= 6 ? qtd.leftJustified(8) : qtd;
        if (un == s("PÇ"))
            un = s("PC");
        const QString sUn = un.isEmpty() ? s("   X ") : un + s(" X ");
        QString us = dinTm(unit);
        if (us.size() <= 7)
            us = us.leftJustified(9);
        QString tot = dinTm(unit.Vezes(q));
        if (t.bDaruma)
            tot += s("R$");
        const QString lb = parIo(QString(10, QLatin1Char(' ')) + qs + sUn + us, tot, kColunasTm);
        blocos << cabecalho + la + t.lfBema() + lb + t.lfBema();
        cabecalho.clear();
    };
    for (int i = 0; i < d.produtos.size(); ++i) {
        const QVariantMap& p = d.produtos[i];
        item(txIo(p, "CM_COD_PEC"), txIo(p, "CM_DES_PEC"), Texto::FloatToStr(nmIo(p, "CM_QTD_POS")), txIo(p, "CM_UNI_PEC"),
             nmIo(p, "CM_QTD_POS"), valIo(p, "CM_VAL_UNI"));
        const QString loc = i < op.localizacoes.size() ? op.localizacoes[i].trimmed() : QString();
        if (op.bImpLoc && !loc.isEmpty() && loc != s(ImpOs::kSemLocalizacao))
            blocos << (s("Loc:") + loc).left(kColunasTm) + t.lfBema();
    }
    for (const QVariantMap& sv : d.servicosLista) {
        const double q = double(qRound64(nmIo(sv, "CM_QTD_SV")));
        item(txIo(sv, "CM_COD_SVS"), txIo(sv, "CM_DES_SOS"), QString::number(qRound64(q)), s("SV"), q, valIo(sv, "CM_VAL_SVS"));
    }

    const TCentavos total = valIo(o, "CM_VAL_TOT");
    const TCentavos desc = valIo(o, "CM_VAL_DES") + valIo(o, "CM_DES_SV") + valIo(o, "CM_DES_PC");
    blocos << cabecalho + tracoIo(kColunasTm) + LF + parIo(s("SUBTOTAL(R$)"), dinTm(total + desc), kColunasTm) + LF +
                  parIo(s("DESCONTOS(R$)"), dinTm(desc), kColunasTm) + LF + parIo(s("TOTAL(R$)"), dinTm(total), kColunasTm) + LF;

    blocos << LF + LF + QString(10, QLatin1Char(' ')) + tracoIo(35) + LF + s("          Ass:") + txIo(c, "CM_RAZ_SOC").left(31) + LF;

    if (d.bNaoFiscal)
        blocos << tracoIo(15) + s("NAO E CUPOM FISCAL") + tracoIo(15);
    return blocos;
}

} // namespace

QStringList ImpOs::BlocosBematech(const TDadosTexto& d, const TOpcoesTermica& op)
{
    return blocosTm(d, op, TTm{false});
}

QStringList ImpOs::BlocosDaruma(const TDadosTexto& d, const TOpcoesTermica& op)
{
    return blocosTm(d, op, TTm{true});
}

bool ImpOs::ImprimeBematech(TDMPrincipal& principal, int iCodOs, const QString& sNomeCfg, const TOpcoesTermica& op)
{
    return ImprimeBematech(principal, Carrega(principal, iCodOs), sNomeCfg, op);
}

bool ImpOs::ImprimeBematech(TDMPrincipal& principal, const TDadosTexto& d, const QString& sNomeCfg, const TOpcoesTermica& op)
{
    return ImprimeBlocosBematech(principal, BlocosBematech(d, op), sNomeCfg);
}

bool ImpOs::ImprimeBlocosBematech(TDMPrincipal& principal, const QStringList& blocos, const QString& sNomeCfg)
{
    int iCfg = -1;
    for (const TCfgImpMp& cfg : ConfigsBematech::Lista(principal))
        if (cfg.sNome == sNomeCfg.trimmed())
            iCfg = cfg.iCod;
    if (iCfg < 0) {
        principal.Mensagens().Aviso(s("A configuração de impressora Bematech informada não foi encontrada. Selecione a configuração "
                                      "desse computador novamente."),
                                    s("Aviso"));
        return false;
    }
    // The driver retries the opening once and tells its own failure.
    return ImpressoraBematech::ImprimeRecibo(principal, iCfg, blocos);
}

bool ImpOs::ImprimeDaruma(TDMPrincipal& principal, int iCodOs, const TOpcoesTermica& op)
{
    return ImprimeDaruma(principal, Carrega(principal, iCodOs), op);
}

bool ImpOs::ImprimeDaruma(TDMPrincipal& principal, const TDadosTexto& d, const TOpcoesTermica& op)
{
    // The driver sends the cut ("\n\n\n<gui></gui>") after the blocks and tells a silent printer.
    return ImpressoraDaruma::ImprimeRecibo(principal, BlocosDaruma(d, op));
}

ImpOs::TConfigsMP ImpOs::CarregaConfigMP(TDMPrincipal& principal, const QString& sTipo)
{
    const ConfigsBematech::TAtribuicao a = ConfigsBematech::Atribuicao(principal, sTipo);
    return {a.iCodCtrImpMP, a.nomes, a.sSelecionada};
}
