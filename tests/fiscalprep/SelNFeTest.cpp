// The referenced-NF-e choice without its window, on a real database: the filter by status (a
// document never sent is only among "Todas"), by recipient (an apostrophe is just a character),
// the sources of a document, the months' ends, and the key and figures of an NF-e XML file of
// each layout (a malformed one is refused and changes nothing).
#include "NFeReferenciadaTeste.h"
#include "core/Utf8.h"
#include "fiscal/nfe/preparacao/SelNFe.h"
#include "ui/GrupoPeriodo.h"
#include "support/Ambiente.h"

#include <QComboBox>
#include <QFile>

#include <tuple>

#include <gtest/gtest.h>

using namespace NFeReferenciada;

namespace {

SelNFe::TFiltro filtroDeDezembroSelNFeTest(SelNFe::TStatusFiltro status, const QString& sDest = QString())
{
    SelNFe::TFiltro f;
    f.dDe = QDate(2026, 12, 1);
    f.dAte = QDate(2026, 12, 31);
    f.status = status;
    f.sDestinatario = sDest;
    f.sAmbiente = s("2");
    return f;
}

QStringList razoesSelNFeTest(const QList<SelNFe::TDocumento>& docs)
{
    QStringList r;
    for (const auto& d : docs)
        r << d.sRazao;
    return r;
}

QByteArray leSelNFeTest(const char* nome)
{
    QFile f(Fixtura(nome));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    return f.readAll();
}

} // namespace

TEST(SelNFe, StatusFilterNeedsTheBatchRowExceptForTodas)
{
    TTesteBanco b;
    const int iNunca = Cabecalho(b, QDate(2026, 12, 5), s("NUNCA ENVIADA LTDA"), 1, QString());
    const int iPrep = Cabecalho(b, QDate(2026, 12, 6), s("PREPARADA LTDA"), 2, QString());
    const int iAut = Cabecalho(b, QDate(2026, 12, 7), s("AUTORIZADA LTDA"), 3, kChave400);
    const int iCanc = Cabecalho(b, QDate(2026, 12, 8), s("CANCELADA LTDA"), 4, kChave310);
    Cabecalho(b, QDate(2026, 11, 30), s("DE NOVEMBRO LTDA"), 5, kChave200);
    Lote(b, iPrep, s("EV"));
    Lote(b, iAut, s("AD"));
    Lote(b, iCanc, s("CN"));

    const struct {
        SelNFe::TStatusFiltro status;
        QStringList esperadas;
    } casos[] = {
        {SelNFe::TStatusFiltro::Todas, {s("NUNCA ENVIADA LTDA"), s("PREPARADA LTDA"), s("AUTORIZADA LTDA"), s("CANCELADA LTDA")}},
        {SelNFe::TStatusFiltro::Preparadas, {s("PREPARADA LTDA")}},
        {SelNFe::TStatusFiltro::Autorizadas, {s("AUTORIZADA LTDA")}},
        {SelNFe::TStatusFiltro::Canceladas, {s("CANCELADA LTDA")}},
        {SelNFe::TStatusFiltro::Denegadas, {}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(razoesSelNFeTest(SelNFe::Filtra(b.dm->DBAUTO(), filtroDeDezembroSelNFeTest(c.status))), c.esperadas)
            << static_cast<int>(c.status);

    const QList<SelNFe::TDocumento> todas = SelNFe::Filtra(b.dm->DBAUTO(), filtroDeDezembroSelNFeTest(SelNFe::TStatusFiltro::Todas));
    ASSERT_EQ(todas.size(), 4);
    EXPECT_EQ(todas.at(0).iCodDanfe, iNunca);
    EXPECT_EQ(todas.at(0).sStatus, s("Preparado")) << "no batch row";
    EXPECT_EQ(todas.at(1).sStatus, s("Enviada"));
    EXPECT_EQ(todas.at(2).sStatus, s("Autorizada DPEC"));
    EXPECT_EQ(todas.at(2).sChave, kChave400);
    EXPECT_EQ(todas.at(3).sStatus, s("Cancelada"));

    // Another environment lists nothing; an exit is not an entry.
    SelNFe::TFiltro producao = filtroDeDezembroSelNFeTest(SelNFe::TStatusFiltro::Todas);
    producao.sAmbiente = s("1");
    EXPECT_TRUE(SelNFe::Filtra(b.dm->DBAUTO(), producao).isEmpty());
    SelNFe::TFiltro entradas = filtroDeDezembroSelNFeTest(SelNFe::TStatusFiltro::Todas);
    entradas.operacao = SelNFe::TOperacaoFiltro::Entrada;
    EXPECT_TRUE(SelNFe::Filtra(b.dm->DBAUTO(), entradas).isEmpty());
}

TEST(SelNFe, ApostropheInTheRecipientFilterIsJustACharacter)
{
    TTesteBanco b;
    Cabecalho(b, QDate(2026, 12, 5), s("AUTO PEÇAS D'ÁVILA"), 1, kChave200);
    Cabecalho(b, QDate(2026, 12, 6), s("OFICINA DAVILA"), 2, kChave310);
    EXPECT_EQ(razoesSelNFeTest(SelNFe::Filtra(b.dm->DBAUTO(), filtroDeDezembroSelNFeTest(SelNFe::TStatusFiltro::Todas, s("D'ÁV")))),
              QStringList{s("AUTO PEÇAS D'ÁVILA")});
    EXPECT_TRUE(SelNFe::Filtra(b.dm->DBAUTO(), filtroDeDezembroSelNFeTest(SelNFe::TStatusFiltro::Todas, s("' OR '1'='1")))
                    .isEmpty());
}

TEST(SelNFe, SourcesOfADocumentShowTheOrdersVehicle)
{
    TTesteBanco b;
    const int iCod = Cabecalho(b, QDate(2026, 12, 5), s("OFICINA DO ZE"), 1, kChave200);
    OrdemLigada(b, iCod, 77, s("GOL 1.0"), s("ABC1D23"), s("45000"), s("F-12"));
    const QList<SelNFe::TOrigem> origens = SelNFe::Origens(b.dm->DBAUTO(), iCod);
    ASSERT_EQ(origens.size(), 1);
    EXPECT_EQ(origens.at(0).sOrigem, s("Ordem de serviço"));
    EXPECT_EQ(origens.at(0).sNumero, s("77"));
    EXPECT_EQ(origens.at(0).sCliente, s("OFICINA DO ZE"));
    EXPECT_EQ(origens.at(0).Obs(), s("Veiculo:GOL 1.0 Placa:ABC1D23"));
}

TEST(SelNFe, MonthEndsFollowTheYear)
{
    // The window's month choice ends on the period group's last day.
    for (const auto& [ano, mes, fim] : {std::tuple{2028, 2, QDate(2028, 2, 29)}, std::tuple{2026, 2, QDate(2026, 2, 28)},
                                        std::tuple{2026, 12, QDate(2026, 12, 31)}})
        EXPECT_EQ(TGrupoPeriodo::UltimoDia(ano, mes), fim) << ano << "/" << mes;
    TTesteBanco b;
    const TGrupoPeriodo periodo(*b.dm, nullptr, false, s("até"));
    EXPECT_EQ(periodo.CmbBoxMes->itemText(1), s("Fevereiro"));
}

TEST(SelNFe, EachLayoutsKeyAndFigures)
{
    const struct {
        const char* arquivo;
        QString chave, modelo, serie, numero, ambiente, finalidade, forma, frete, ii, nf, desc;
    } casos[] = {
        {"nfe_ref_200.xml", kChave200, s("55"), s("1"), s("15"), s("HOMOLOGAÇÃO"), s("NF-e normal"), s("pagamento à vista"),
         s("Por conta do destinatário/remetente"), s("1,25"), s("103,75"), s("2,50")},
        {"nfe_ref_310.xml", kChave310, s("55"), s("1"), s("310"), s("PRODUÇÃO"), s("NF-e complementar"),
         s("pagamento a prazo"), s("Sem frete"), s("0"), s("50,00"), s("0")},
        {"nfe_ref_400.xml", kChave400, s("55"), s("2"), s("4000"), s("HOMOLOGAÇÃO"), QString(), QString(),
         s("Por conta do emitente"), s("0"), s("10,00"), s("0,00")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.arquivo);
        SelNFe::TDadosXml d;
        QString erro;
        ASSERT_TRUE(SelNFe::LeXml(leSelNFeTest(c.arquivo), d, erro)) << erro.toStdString();
        EXPECT_EQ(d.sChave, c.chave);
        EXPECT_EQ(d.sModelo, c.modelo) << "the referenced document's own model is not taken";
        EXPECT_EQ(d.sSerie, c.serie);
        EXPECT_EQ(d.sNumero, c.numero);
        EXPECT_EQ(d.sAmbiente, c.ambiente);
        EXPECT_EQ(d.sFinalidade, c.finalidade);
        EXPECT_EQ(d.sFormaPgt, c.forma);
        EXPECT_EQ(d.sModFrete, c.frete);
        EXPECT_EQ(d.sII, c.ii);
        EXPECT_EQ(d.sNF, c.nf);
        EXPECT_EQ(d.sDesc, c.desc);
    }
}

TEST(SelNFe, MalformedOrForeignFileIsRefusedAndChangesNothing)
{
    const QByteArray casos[] = {leSelNFeTest("nfe_ref_malformado.xml"), QByteArray("<?xml version=\"1.0\"?><CTe><infCte/></CTe>"),
                                QByteArray("não é XML")};
    for (const QByteArray& xml : casos) {
        SelNFe::TDadosXml d;
        d.sChave = s("anterior");
        QString erro;
        EXPECT_FALSE(SelNFe::LeXml(xml, d, erro));
        EXPECT_EQ(erro, s("O arquivo XML selecionado não é uma NF-e ou está com problemas."));
        EXPECT_EQ(d.sChave, s("anterior"));
    }
}
