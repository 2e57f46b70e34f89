#include "fiscal/sat/ExtratoSAT.h"

#include "fiscal/sat/ConfigSAT.h"
#include "fiscal/sat/XmlSAT.h"

#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "ui/EscPos.h"

#include <QHash>

namespace ExtratoSAT {
namespace {

constexpr int kColunasExtrato = 48;

QString separador() { return Texto::AddCarater(s("-"), kColunasExtrato); }

// The label trimmed, then the value ending at column 48.
QString rotuloValor(const QString& sRotulo, const QString& sValor)
{
    const int largura = kColunasExtrato - int(sValor.size());
    return Texto::AlinhaEsquerda(sRotulo.trimmed(), qMax(0, largura)) + sValor;
}

// Lines of at most 48 columns joined by line feeds.
QString quebra(const QString& sTexto)
{
    QString t = sTexto;
    return Texto::QuebraTexto(t.remove(QLatin1Char('\r')), kColunasExtrato).join(QLatin1Char('\n'));
}

bool mostrado(const QString& sValor)
{
    const QString v = TrataValor(sValor).trimmed();
    return !v.isEmpty() && v != QLatin1String("0,00");
}

QString dinheiroExtrato(double v) { return Texto::FormatFloat(s("#,##0.00"), v); }

} // namespace
} // namespace ExtratoSAT

QString ExtratoSAT::DevolveValorNode(const QString& sCaminho, const QString& sXml)
{
    QStringList partes = sCaminho.split(QLatin1Char('|'));
    const QString ultimo = partes.takeLast();
    QString x = sXml;
    for (const QString& p : partes) {
        const int a = x.indexOf(QLatin1Char('<') + p);
        if (a < 0)
            return {};
        x = x.mid(a);
        const int f = x.indexOf(QLatin1String("</") + p + QLatin1Char('>'));
        if (f >= 0)
            x = x.left(f + 1);
    }
    return XmlSAT::DevolveValorNode(ultimo, x);
}

QString ExtratoSAT::GeraQRCode(const QString& sXml, const QString& sChave44, const QString& sCpfCnpj)
{
    return sChave44 + QLatin1Char('|') + DevolveValorNode(s("ide|dEmi"), sXml) + DevolveValorNode(s("ide|hEmi"), sXml)
           + QLatin1Char('|') + DevolveValorNode(s("total|vCFe"), sXml) + QLatin1Char('|') + sCpfCnpj.trimmed()
           + QLatin1Char('|') + DevolveValorNode(s("ide|assinaturaQRCODE"), sXml);
}

QString ExtratoSAT::FormatChave(const QString& sChave)
{
    QStringList g;
    for (int i = 0; i < 44 && i < sChave.size(); i += 4)
        g << sChave.mid(i, 4);
    return g.join(QLatin1Char(' '));
}

QString ExtratoSAT::FormaDePagto(const QString& sCod)
{
    static const QHash<QString, QString> t = {
        {s("01"), s("Dinheiro")},       {s("02"), s("Cheque")},
        {s("03"), s("Cartao Credito")}, {s("04"), s("Cartao Debito")},
        {s("05"), s("Cartao Refeicao/Alimentacao")}, {s("06"), s("Vale Refeicao/Alimentacao")},
        {s("07"), s("Outros")},
    };
    return t.value(sCod.trimmed());
}

QString ExtratoSAT::TrataValor(const QString& sValor)
{
    QString t = sValor;
    return t.remove(QLatin1Char(',')).replace(QLatin1Char('.'), QLatin1Char(','));
}

void ExtratoSAT::MontaEscPos80(TFrmEscPos& e, const QString& x, const QString& sCpfCnpj, const QString& sChave44)
{
    const auto v = [&x](const char* caminho) { return DevolveValorNode(QString::fromLatin1(caminho), x); };
    e.AdicionaLinha(s("<center>") + v("emit|xFant").left(47));
    e.AdicionaLinha(s("<center>") + v("emit|xNome").left(47));
    e.AdicionaLinha(quebra(v("emit|enderEmit|xLgr") + s(", ") + v("emit|enderEmit|nro") + s("- ") + v("emit|enderEmit|xBairro")
                           + s("- ") + v("emit|enderEmit|xMun"))
                    + QLatin1Char('\n'));
    e.AdicionaLinha(s("<center>CNPJ: ") + Texto::ColocaMascaraCPFCNPJ(v("emit|CNPJ")) + s(" IE ") + v("emit|IE"));
    if (!v("emit|IM").trimmed().isEmpty())
        e.AdicionaLinha(s("<center>") + v("emit|IM").left(48));
    e.AdicionaLinha(separador());
    e.AdicionaLinha(s("<center>") + (s("Extrato ") + v("ide|nCFe")).left(47));
    e.AdicionaLinha(s("<center>CUPOM FISCAL ELETRONICO - SAT"));
    e.AdicionaLinha(separador());
    if (!sCpfCnpj.trimmed().isEmpty()) {
        e.AdicionaLinha(s("CPF/CNPJ do Consumidor: ") + sCpfCnpj);
        e.AdicionaLinha(separador());
    }
    e.AdicionaLinha(s("#|COD |DESC |QTD |UN |VL UNIT R$ |VL ITEM R$\n"));
    e.AdicionaLinha(separador());
    double tributos = 0;
    const int ini = x.indexOf(s("<det"));
    const int fimItens = x.indexOf(s("<total>"));
    QString itens = ini < 0 ? QString() : x.mid(ini, fimItens > ini ? fimItens - ini : -1);
    while (itens.contains(s("<det"))) {
        const int a = itens.indexOf(s("<det"));
        const int b = itens.indexOf(s("</det"), a);
        const QString det = b < 0 ? itens.mid(a) : itens.mid(a, b - a);
        const auto d = [&det](const char* caminho) { return DevolveValorNode(QString::fromLatin1(caminho), det); };
        const int n0 = det.indexOf(s("nItem=\""));
        const QString nItem = n0 < 0 ? QString() : det.mid(n0 + 7, det.indexOf(QLatin1Char('"'), n0 + 7) - n0 - 7);
        e.AdicionaLinha(quebra(nItem + s(" ") + d("cProd") + s(" ") + d("xProd") + s(" ") + d("qCom") + s(" ") + d("uCom")
                               + s(" ") + TrataValor(d("vUnCom")) + s(" ") + TrataValor(d("vItem"))));
        tributos += XmlSAT::TrataValorNFSE(d("vItem12741"));
        const struct {
            const char *el, *rotulo, *sinal;
        } ajustes[] = {
            {"vDesc", "desconto sobre item", "- "},
            {"vOutro", "acrescimo sobre item", "+ "},
            {"vRatDesc", "rateio de desconto sobre subtotal", "- "},
            {"vRatAcr", "rateio de acrescimo sobre subtotal", "+ "},
            {"vDeducISSQN", "deducao para ISSQN", "- "},
            {"ISSQN|vBC", "base de calculo ISSQN", ""},
        };
        for (const auto& aj : ajustes)
            if (mostrado(d(aj.el)))
                e.AdicionaLinha(rotuloValor(QString::fromLatin1(aj.rotulo), QString::fromLatin1(aj.sinal) + TrataValor(d(aj.el))));
        itens = b < 0 ? QString() : itens.mid(b + 5);
    }
    e.AdicionaLinha(QString());
    const double desc = XmlSAT::TrataValorNFSE(v("ICMSTot|vDesc")), outro = XmlSAT::TrataValorNFSE(v("ICMSTot|vOutro"));
    if (desc != 0 || outro != 0)
        e.AdicionaLinha(rotuloValor(s("Total bruto de itens"), TrataValor(v("ICMSTot|vProd"))));
    if (desc - outro > 0.0001)
        e.AdicionaLinha(rotuloValor(s("Total de descontos sobre item"), s("- ") + dinheiroExtrato(desc - outro)));
    else if (desc - outro < -0.0001)
        e.AdicionaLinha(rotuloValor(s("Total de acrescimos sobre item"), s("+ ") + dinheiroExtrato(outro - desc)));
    if (mostrado(v("vDescSubtot")))
        e.AdicionaLinha(rotuloValor(s("Desconto sobre subtotal"), s("- ") + TrataValor(v("vDescSubtot"))));
    if (mostrado(v("vAcresSubtot")))
        e.AdicionaLinha(rotuloValor(s("Acrescimo sobre subtotal"), s("+ ") + TrataValor(v("vAcresSubtot"))));
    e.AdicionaLinha(rotuloValor(s("TOTAL R$"), TrataValor(v("total|vCFe"))));
    e.AdicionaLinha(s(" "));
    QString pgto = x.mid(qMax(0, x.indexOf(s("<pgto"))));
    pgto = pgto.left(pgto.indexOf(s("</pgto>")) + 1);
    while (pgto.contains(s("<MP>"))) {
        const int a = pgto.indexOf(s("<MP>"));
        const int b = pgto.indexOf(s("</MP>"), a);
        const QString mp = pgto.mid(a, b < 0 ? -1 : b - a);
        e.AdicionaLinha(rotuloValor(FormaDePagto(XmlSAT::DevolveValorNode(s("cMP"), mp)),
                                    TrataValor(XmlSAT::DevolveValorNode(s("vMP"), mp))));
        pgto = b < 0 ? QString() : pgto.mid(b + 5);
    }
    if (mostrado(v("vTroco")))
        e.AdicionaLinha(rotuloValor(s("TROCO R$"), TrataValor(v("vTroco"))));
    {
        QString adic;
        const int a = x.indexOf(s("<infAdic"));
        adic = a < 0 ? QString() : x.mid(a, x.indexOf(s("</infAdic>"), a) - a);
        while (adic.contains(s("<obsFisco"))) {
            const int o = adic.indexOf(s("<obsFisco"));
            const int f = adic.indexOf(s("</obsFisco>"), o);
            const QString obs = adic.mid(o, f < 0 ? -1 : f - o);
            e.AdicionaLinha(quebra(XmlSAT::DevolveValorNode(s("xTexto"), obs)));
            adic = f < 0 ? QString() : adic.mid(f + 11);
        }
    }
    if (tributos > 0) {
        e.AdicionaLinha(QString());
        e.AdicionaLinha(s("Valor aproximado dos tributos deste cupom"));
        e.AdicionaLinha(s("R$ ") + Texto::FormatFloat(s("#0.00"), tributos));
        e.AdicionaLinha(s("(Conforme Lei Fed. 12.741/2012)"));
    }
    e.AdicionaLinha(separador());
    e.AdicionaLinha(s("<center>") + (s("SAT No ") + v("ide|nserieSAT")).left(47));
    e.AdicionaLinha(s("<center>") + XmlSAT::DataHoraExtrato(v("ide|dEmi"), v("ide|hEmi")));
    const QString chave = FormatChave(sChave44);
    if (!chave.trimmed().isEmpty())
        e.AdicionaLinha(s("<center>") + quebra(chave));
    e.AdicionaBarras128c(sChave44);
    try {
        e.AdicionaQRCode(GeraQRCode(x, sChave44, sCpfCnpj));
    } catch (const TErroEscPos&) {
        // A QR the writer refuses leaves the extract without it.
    }
    for (int i = 0; i < 6; ++i)
        e.AdicionaLinha(QString());
    e.AdicionaLinha(s("<cut>"));
}

bool ExtratoSAT::ImpCFE(TDMPrincipal& principal, int iCodSAT, const QString& sModelo)
{
    if (sModelo != QLatin1String("BOB80"))
        return false;
    const QVariantMap cfe = Sql::PrimeiraLinha(principal.DBAUTO(),
                                               s("SELECT CM_XML_SAT, CM_CPF_CNPJ, CM_CHA_VE FROM TAB_SAT_CFE WHERE CM_COD_SAT_CFE = ?"),
                                               {iCodSAT});
    const QString xml = cfe.value(s("CM_XML_SAT")).toString();
    if (xml.trimmed().isEmpty()) {
        principal.Mensagens().Aviso(s("Sem o XML do CF-e."), kAviso);
        return false;
    }
    TFrmEscPos e;
    e.sCaminhoImpressora = TConfigSAT::Le(principal).sCaminhoBobina;
    MontaEscPos80(e, xml, cfe.value(s("CM_CPF_CNPJ")).toString(), cfe.value(s("CM_CHA_VE")).toString().mid(3, 50));
    try {
        e.Imprimir();
    } catch (const std::exception& ex) {
        principal.Mensagens().Aviso(s("Não foi possível imprimir o extrato do SAT CF-e: ") + QString::fromLocal8Bit(ex.what()), kAviso);
        return false;
    }
    return true;
}
