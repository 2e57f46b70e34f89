// The code tables against the authority's current layout (the PL_010 package in referencia/): each
// code the schema enumerates for a tax or document field is one the reader takes as itself and the
// writer writes back the same, in every group that lists it; and the codes the NF-e writer does not
// issue (the single-phase fuel CSTs) are read as themselves and refused by the writer with their
// reason, never written as another code.
#include "NFeExemplo.h"

#include "core/Codificacao.h"
#include "core/Utf8.h"
#include "dfe/core/Enumeracoes.h"
#include "dfe/core/EnumeracoesNFe.h"
#include "dfe/nfe/NFeW.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace zvConversao;

namespace {

// The enumerated values of every element of the layout that lists them inline, by the element's
// name and the name of the group it stands in ("ICMS40/CST"), and of the named type Torig.
QHash<QString, QStringList> enumeracoesDoLeiaute()
{
    QHash<QString, QStringList> r;
    const QString pasta = s(QUELLOX_SOURCE_DIR "/referencia/nfe-schemas-pl010/");
    for (const char* arquivo : {"leiauteNFe_v4.00.xsd", "tiposBasico_v4.00.xsd"}) {
        QFile f(pasta + QLatin1String(arquivo));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo;
        QXmlStreamReader x(&f);
        QStringList elementos; // the names of the open xs:element and named xs:simpleType
        QList<bool> nomeados;  // whether each open element or simpleType has a name of its own
        while (!x.atEnd()) {
            x.readNext();
            const QString nome = x.name().toString();
            const bool bloco = nome == QLatin1String("element") || nome == QLatin1String("simpleType");
            if (x.isStartElement() && bloco) {
                const QString n = x.attributes().value(QLatin1String("name")).toString();
                nomeados << !n.isEmpty();
                if (!n.isEmpty())
                    elementos << n;
            } else if (x.isEndElement() && bloco && !nomeados.isEmpty()) {
                if (nomeados.takeLast())
                    elementos.removeLast();
            } else if (x.isStartElement() && nome == QLatin1String("enumeration") && !elementos.isEmpty()) {
                const QString chave = elementos.size() > 1 ? elementos[elementos.size() - 2] + '/' + elementos.last() : elementos.last();
                r[chave] << x.attributes().value(QLatin1String("value")).toString();
            }
        }
    }
    return r;
}

// The reader's conversion of a code and the writer's text of what it read.
using TIdaVolta = std::function<QString(const QString&, bool&)>;

template <class E>
TIdaVolta idaVolta(E (*le)(bool&, const QString&), QString (*escreve)(E))
{
    return [le, escreve](const QString& codigo, bool& ok) { return escreve(le(ok, codigo)); };
}

struct TCampoLeiaute {
    const char* campo;   // the element's name
    const char* grupos;  // the prefix of the groups it is taken in ("" any)
    TIdaVolta conversao;
};

TEST(CodigosDoLeiaute, EveryCodeTheLayoutListsIsReadAndWrittenAsItself)
{
    const QHash<QString, QStringList> enumeracoes = enumeracoesDoLeiaute();
    ASSERT_FALSE(enumeracoes.isEmpty());
    const TCampoLeiaute campos[] = {
        {"CST", "ICMS", idaVolta(StrToCSTIcms, CSTIcmsToStr)},
        {"CSOSN", "ICMSSN", idaVolta(StrToCSOSNIcms, CSOSNIcmsToStr)},
        {"Torig", "", idaVolta(StrToOrigemMercadoria, OrigemMercadoriaToStr)},
        {"modBC", "", idaVolta(StrToDeterminacaoBaseIcms, DeterminacaoBaseIcmsToStr)},
        {"modBCST", "", idaVolta(StrToDeterminacaoBaseIcmsST, DeterminacaoBaseIcmsSTToStr)},
        {"motDesICMS", "", idaVolta(StrToMotivoDesoneracaoICMS, MotivoDesoneracaoICMSToStr)},
        {"CST", "IPI", idaVolta(StrToCstIpi, CstIpiToStr)},
        {"CST", "PIS", idaVolta(StrToCstPis, CstPisToStr)},
        {"CST", "COFINS", idaVolta(StrToCstCofins, CstCofinsToStr)},
        {"indISS", "", idaVolta(StrToindISS, indISSToStr)},
        {"indIncentivo", "", idaVolta(StrToindIncentivo, indIncentivoToStr)},
        {"modFrete", "", idaVolta(StrToModalidadeFrete, ModalidadeFreteToStr)},
        {"indIEDest", "", idaVolta(StrToindIEDest, indIEDestToStr)},
        {"idDest", "", idaVolta(StrToDestinoOperacao, DestinoOperacaoToStr)},
        {"indFinal", "", idaVolta(StrToConsumidorFinal, ConsumidorFinalToStr)},
        {"tpEmis", "", idaVolta(StrToTipoEmissao, TipoEmissaoToStr)},
        {"CRT", "", idaVolta(StrToCRT, CRTToStr)},
        {"indPres", "", idaVolta(StrToPresencaComprador, PresencaCompradorToStr)},
        {"indPag", "", idaVolta(StrToIndicadorPagamento, IndicadorPagamentoToStr)},
        {"tpImp", "", idaVolta(StrToTipoImpressao, TipoImpressaoToStr)},
        {"tpViaTransp", "", idaVolta(StrToTipoViaTransp, TipoViaTranspToStr)},
        {"tpIntermedio", "", idaVolta(StrToTipoIntermedio, TipoIntermedioToStr)},
        {"indProc", "", idaVolta(StrToIndicadorProcesso, IndicadorProcessoToStr)},
        {"cRegTrib", "", idaVolta(StrToRegTribISSQN, RegTribISSQNToStr)},
        {"indTot", "", idaVolta(StrToIndicadorTotal, IndicadorTotalToStr)},
        {"tpNF", "", idaVolta(zvConversaoNFe::StrToTipoNFe, zvConversaoNFe::TipoNFeToStr)},
        {"TFinNFe", "", idaVolta(zvConversaoNFe::StrToFinalidadeNFe, zvConversaoNFe::FinalidadeNFeToStr)},
        {"tpOp", "", idaVolta(zvConversaoNFe::StrToTipoOperacao, zvConversaoNFe::TipoOperacaoToStr)},
        {"condVeic", "", idaVolta(zvConversaoNFe::StrToCondicaoVeiculo, zvConversaoNFe::CondicaoVeiculoToStr)},
        {"tpArma", "", idaVolta(zvConversaoNFe::StrToTipoArma, zvConversaoNFe::TipoArmaToStr)},
    };
    int conferidos = 0;
    QSet<QString> campoVisto;
    for (auto it = enumeracoes.cbegin(); it != enumeracoes.cend(); ++it) {
        const qsizetype barra = it.key().lastIndexOf('/');
        const QString grupo = barra < 0 ? QString() : it.key().left(barra);
        const QString campo = it.key().mid(barra + 1);
        for (const TCampoLeiaute& c : campos) {
            if (campo != QLatin1String(c.campo) || (*c.grupos && !grupo.startsWith(QLatin1String(c.grupos))))
                continue;
            campoVisto << QString::fromLatin1(c.campo) + c.grupos;
            for (const QString& codigo : it.value()) {
                SCOPED_TRACE((it.key() + " " + codigo).toStdString());
                bool ok = false;
                EXPECT_EQ(c.conversao(codigo, ok), codigo);
                EXPECT_TRUE(ok);
                ++conferidos;
            }
        }
    }
    // Every field of the table was found in the layout, each with its codes.
    EXPECT_EQ(campoVisto.size(), int(std::size(campos))) << QStringList(campoVisto.values()).join(' ').toStdString();
    EXPECT_GT(conferidos, 150);
}

// The CSTs of the single-phase taxation of fuels have groups of quantities and ad rem rates the
// writer does not make: the item gets no ICMS group of another code, and the alert says why.
TEST(CodigosDoLeiaute, TheWriterRefusesTheSinglePhaseCodesInsteadOfWritingAnother)
{
    for (const auto cst : {TpcnCSTIcms::cst02, TpcnCSTIcms::cst15, TpcnCSTIcms::cst53, TpcnCSTIcms::cst61}) {
        SCOPED_TRACE(CSTIcmsToStr(cst).toStdString());
        TNFe nfe = NFeExemplo();
        nfe.Det[0].Imposto.ICMS.CST = cst;
        TNFeW w(nfe);
        w.GerarXml();
        const QString xml = Codificacao::DeWindows1252(w.Gerador().ArquivoFormatoXML);
        EXPECT_FALSE(xml.contains(QLatin1String("<CST>") + CSTIcmsToStr(cst) + QLatin1String("</CST>")));
        EXPECT_FALSE(xml.contains(QLatin1String("<ICMS00>")));
        ConfereAlertaNFe(w.Gerador().ListaDeAlertas,
                         qPrintable(s("CST %1 (tributação monofásica de combustíveis) não é emitido pelo programa.").arg(CSTIcmsToStr(cst))));
    }
}

// An issuer of CRT 4 (the individual micro-entrepreneur) is of the Simples: its items carry the
// CSOSN, as the layout asks.
TEST(CodigosDoLeiaute, AnIndividualMicroEntrepreneursItemsCarryTheCSOSN)
{
    TNFe nfe = NFeExemplo();
    nfe.Emit.CRT = TpcnCRT::crtSimplesMEI;
    nfe.Det[0].Imposto.ICMS.CSOSN = TpcnCSOSNIcms::csosn102;
    TNFeW w(nfe);
    w.GerarXml();
    const QString xml = Codificacao::DeWindows1252(w.Gerador().ArquivoFormatoXML);
    EXPECT_TRUE(xml.contains(QLatin1String("<CRT>4</CRT>")));
    EXPECT_TRUE(xml.contains(QLatin1String("<ICMSSN102><orig>0</orig><CSOSN>102</CSOSN></ICMSSN102>"))) << xml.toStdString();
    QString erro;
    EXPECT_TRUE(ValidaNoSchema(w.Gerador().ArquivoFormatoXML, erro, true)) << erro.toStdString();
}

} // namespace

// Each event the authority's package has a schema for (e<code>_v1.00.xsd) is one the catalogue
// knows: an event of the NF-e a consult or the distribution brings back (a delivery receipt, a
// reconciliation, the reform's credit events) is read as itself, never as the correction letter the
// reading falls back to.
TEST(CodigosDoLeiaute, EveryEventOfTheLayoutIsReadAsItself)
{
    const QDir pasta(s(QUELLOX_SOURCE_DIR "/referencia/nfe-schemas-pl010/"));
    const QStringList arquivos = pasta.entryList({QStringLiteral("e*_v1.00*.xsd")}, QDir::Files);
    int conferidos = 0;
    for (const QString& arquivo : arquivos) {
        const QString codigo = arquivo.mid(1, 6);
        if (!std::all_of(codigo.cbegin(), codigo.cend(), [](QChar c) { return c.isDigit(); }))
            continue;
        SCOPED_TRACE(arquivo.toStdString());
        bool ok = false;
        const TpcnTpEvento tipo = StrToTpEvento(ok, codigo);
        EXPECT_TRUE(ok);
        EXPECT_EQ(TpEventoToStr(tipo), codigo);
        EXPECT_FALSE(TpEventoToDesc(tipo).isEmpty());
        ++conferidos;
    }
    EXPECT_GT(conferidos, 40);
}
