// The volumes and payments of an NF-e without the window: the post's checks speak in their order
// and keep the row pending with what was typed; a document the authority holds refuses inserting,
// editing and deleting rows; the carrier's removal takes its volumes out of the list at once and
// out of the database only with the header's save.
#include "ListasNFeTeste.h"
#include "core/Utf8.h"
#include "database/UnitOfWork.h"
#include "fiscal/nfe/preparacao/ListasNFe.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "support/Ambiente.h"
#include "support/FixturaNFe.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace ListasNFeTeste;

namespace {

class ListasNFe : public ::testing::Test {
protected:
    TTesteBanco b;
    FixturaNFe::TBaseNFe base;
    int iCod = 0;
    std::unique_ptr<TPrepNFe> prep;

    void SetUp() override
    {
        base = FixturaNFe::Base(*b.dm);
        iCod = Documento(*b.dm, base.iCodCliSP, {10});
        prep = std::make_unique<TPrepNFe>(*b.dm);
        ASSERT_TRUE(prep->Abre(iCod));
        b.msg.ditas.clear();
    }
    QString ultimaDita() const { return b.msg.ditas.isEmpty() ? QString() : b.msg.ditas.last().texto; }
    // A new row of the list with the values, as a grid types them (numbers as text).
    static void digita(TListaNFe& lista, const QVariantMap& valores)
    {
        ASSERT_TRUE(lista.Inclui());
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            ASSERT_TRUE(lista.Cadastro().DefineValor(it.key(), it.value()));
    }
};

} // namespace

TEST_F(ListasNFe, AVolumeIsCheckedInOrderAndKeptPendingUntilItPasses)
{
    const QString esc = s("\rESC para cancelar. Direito do mouse para excluir.");
    struct Caso {
        const char* nome;
        QVariantMap valores;
        QString aviso;
    };
    const std::vector<Caso> casos = {
        {"espécie em branco", {{s("CM_ESP_CIE"), s("   ")}, {s("CM_QTD_VOL"), s("2")}}, s("ESPÉCIE deve ser preenchida.") + esc},
        {"sem peso líquido", {{s("CM_ESP_CIE"), s("CAIXA")}, {s("CM_PES_BRT"), s("3")}}, s("PESO LÍQUIDO deve ser informado.") + esc},
        {"sem peso bruto", {{s("CM_ESP_CIE"), s("CAIXA")}, {s("CM_PES_LIQ"), s("2,5")}, {s("CM_QTD_VOL"), s("2")}},
         s("PESO BRUTO deve ser informado.") + esc},
        {"sem quantidade", {{s("CM_ESP_CIE"), s("CAIXA")}, {s("CM_PES_LIQ"), s("2,5")}, {s("CM_PES_BRT"), s("3")}},
         s("QUANTIDADE do volume deve ser maior que zero.") + esc},
        {"quantidade zero",
         {{s("CM_ESP_CIE"), s("CAIXA")}, {s("CM_PES_LIQ"), s("2,5")}, {s("CM_PES_BRT"), s("3")}, {s("CM_QTD_VOL"), s("0,00")}},
         s("QUANTIDADE do volume deve ser maior que zero.") + esc},
    };
    TVolumesNFe v(*prep);
    v.Abre();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        b.msg.ditas.clear();
        digita(v, c.valores);
        EXPECT_FALSE(v.Salva());
        ASSERT_EQ(b.msg.ditas.size(), 1);
        EXPECT_EQ(b.msg.ditas[0].texto, c.aviso);
        EXPECT_EQ(b.msg.ditas[0].titulo, s("Aviso"));
        // Still there to be corrected, with what was typed; cancelling drops it.
        EXPECT_TRUE(v.Pendente());
        EXPECT_EQ(v.Cadastro().Valor(s("CM_ESP_CIE")), c.valores.value(s("CM_ESP_CIE")));
        v.Cadastro().Cancela();
        EXPECT_EQ(v.Cadastro().Quantidade(), 0);
    }
    EXPECT_EQ(Contagem(b, "TAB_CAD_VOL", iCod), 0);

    b.msg.ditas.clear();
    digita(v, {{s("CM_ESP_CIE"), s("CAIXA")}, {s("CM_MAR_CA"), s("ZAVOR")}, {s("CM_PES_LIQ"), s("2,5")}, {s("CM_PES_BRT"), s("3,125")},
               {s("CM_QTD_VOL"), s("2")}});
    ASSERT_TRUE(v.Salva());
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    const QVariantMap r = b.Linha(s("SELECT * FROM TAB_CAD_VOL WHERE CM_COD_DANFE = ?"), {iCod});
    EXPECT_GT(r.value(s("CM_COD_VOL")).toInt(), 0);
    EXPECT_EQ(r.value(s("CM_ESP_CIE")).toString(), s("CAIXA"));
    EXPECT_EQ(r.value(s("CM_PES_BRT")).toDouble(), 3.125);
    EXPECT_EQ(r.value(s("CM_QTD_VOL")).toDouble(), 2.0);
}

TEST_F(ListasNFe, APaymentNeedsADueDateAndAnAmountAboveZero)
{
    const QString semData = s("A data de vencimento da parcela deve ser preenchida.\rESC para cancelar.");
    const QString semValor = s("O valor do pagamento deve ser maior que zero.\rESC para cancelar.");
    struct Caso {
        const char* nome;
        QVariantMap valores;
        QString aviso; // empty: saved
    };
    const QDate venc(2027, 1, 20);
    const std::vector<Caso> casos = {
        {"sem vencimento", {{s("CM_PAR_CEL"), s("1")}, {s("CM_VAL_PGT"), s("50,00")}}, semData},
        {"data inválida", {{s("CM_DAT_VENC"), QDate()}, {s("CM_VAL_PGT"), s("50,00")}}, semData},
        {"sem valor", {{s("CM_DAT_VENC"), venc}}, semValor},
        {"zero", {{s("CM_DAT_VENC"), venc}, {s("CM_VAL_PGT"), s("0,00")}}, semValor},
        {"menos de um centavo", {{s("CM_DAT_VENC"), venc}, {s("CM_VAL_PGT"), 0.004}}, semValor},
        {"negativo", {{s("CM_DAT_VENC"), venc}, {s("CM_VAL_PGT"), s("-5")}}, semValor},
        {"aceito", {{s("CM_PAR_CEL"), s("1/2")}, {s("CM_DAT_VENC"), venc}, {s("CM_VAL_PGT"), s("50,01")}}, QString()},
    };
    TPagamentosNFe p(*prep);
    p.Abre();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        b.msg.ditas.clear();
        digita(p, c.valores);
        EXPECT_EQ(p.Salva(), c.aviso.isEmpty());
        EXPECT_EQ(ultimaDita(), c.aviso);
        p.Cadastro().Cancela();
    }
    const QVariantMap r = b.Linha(s("SELECT * FROM TAB_PGTS_NFE WHERE CM_COD_DANFE = ?"), {iCod});
    EXPECT_EQ(Contagem(b, "TAB_PGTS_NFE", iCod), 1);
    EXPECT_EQ(r.value(s("CM_VAL_PGT")).toDouble(), 50.01);
    EXPECT_EQ(r.value(s("CM_DAT_VENC")).toDate(), venc);
    EXPECT_EQ(r.value(s("CM_PAR_CEL")).toString(), s("1/2"));
}

// Adding, changing and deleting rows of a sent or authorised document would leave it different
// from what the authority holds: each is refused with the guard's notice and nothing changes.
TEST_F(ListasNFe, ASentDocumentRefusesEveryChangeOfItsLists)
{
    const int iVol = Volume(b, iCod, s("CAIXA"));
    const int iPgt = Pagamento(b, iCod, 40);
    struct Caso {
        const char* status;
        QString aviso;
    };
    const std::vector<Caso> casos = {
        {"EV", s("Essa NF-e foi enviada, portanto, não pode ser modificada.")},
        {"AT", s("Essa NF-e já foi enviada e autorizada, portanto, não pode ser modificada.")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.status);
        b.Sql(s("DELETE FROM TAB_LOTE_DANFE"));
        Lote(b, iCod, s(c.status));
        TVolumesNFe v(*prep);
        TPagamentosNFe p(*prep);
        for (TListaNFe* lista : std::initializer_list<TListaNFe*>{&v, &p}) {
            lista->Abre();
            ASSERT_EQ(lista->Cadastro().Quantidade(), 1);
            b.msg.respostas = {true, true};
            b.msg.ditas.clear();
            EXPECT_FALSE(lista->Inclui());
            EXPECT_FALSE(lista->Cadastro().DefineValor(lista == &v ? s("CM_ESP_CIE") : s("CM_PAR_CEL"), s("X")));
            EXPECT_FALSE(lista->ExcluiSelecionado());
            EXPECT_FALSE(lista->ExcluiTodos());
            EXPECT_EQ(b.msg.Textos(), QStringList(4, c.aviso));
            EXPECT_FALSE(lista->Pendente());
        }
    }
    EXPECT_EQ(b.Valor(s("SELECT CM_ESP_CIE FROM TAB_CAD_VOL WHERE CM_COD_VOL = ?"), {iVol}).toString(), s("CAIXA"));
    EXPECT_EQ(b.Valor(s("SELECT CM_PAR_CEL FROM TAB_PGTS_NFE WHERE CM_COD_PGT_NFE = ?"), {iPgt}).toString(), s("1"));
}

TEST_F(ListasNFe, DeletingOneOrAllAsksAndTells)
{
    TVolumesNFe v(*prep);
    v.Abre();
    b.msg.respostas = {true};
    EXPECT_FALSE(v.ExcluiSelecionado());
    EXPECT_FALSE(v.ExcluiTodos());
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Nenhum volume para ser excluído."), s("Nenhum volume para ser excluído.")}));

    Volume(b, iCod, s("CAIXA"));
    const int iFica = Volume(b, iCod, s("FARDO"));
    v.Abre();
    b.msg.ditas.clear();
    b.msg.respostas = {false, true};
    EXPECT_FALSE(v.ExcluiSelecionado());
    EXPECT_TRUE(v.ExcluiSelecionado());
    ASSERT_EQ(b.msg.ditas.size(), 3);
    EXPECT_EQ(b.msg.ditas[0].texto, s("Deseja excluir o volume selecionado?"));
    EXPECT_EQ(b.msg.ditas[2].texto, s("Volume excluído com sucesso."));
    EXPECT_EQ(b.msg.ditas[2].titulo, s("Informação"));
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_VOL FROM TAB_CAD_VOL WHERE CM_COD_DANFE = ?"), {iCod}).toInt(), iFica);

    // A row still being inserted is only dropped.
    digita(v, {{s("CM_ESP_CIE"), s("PALETE")}});
    b.msg.respostas = {true};
    EXPECT_TRUE(v.ExcluiSelecionado());
    EXPECT_FALSE(v.Pendente());
    EXPECT_EQ(Contagem(b, "TAB_CAD_VOL", iCod), 1);

    TPagamentosNFe p(*prep);
    Pagamento(b, iCod, 10);
    Pagamento(b, iCod, 20);
    p.Abre();
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    EXPECT_TRUE(p.ExcluiTodos());
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Deseja excluir todos pagamentos da NF-e?"), s("Os pagamentos foram excluídos com sucesso.")}));
    EXPECT_EQ(Contagem(b, "TAB_PGTS_NFE", iCod), 0);
    EXPECT_EQ(p.Cadastro().Quantidade(), 0);
    b.msg.ditas.clear();
    EXPECT_FALSE(p.ExcluiSelecionado());
    EXPECT_EQ(ultimaDita(), s("Nenhum pagamento selecionado para ser excluído"));
}

// The volumes stored when the carrier is removed leave the list at once; reading the document
// again (the change dropped) brings them back, and the header's save deletes them, but never a
// volume typed after the removal.
TEST_F(ListasNFe, TheCarriersVolumesGoOnlyWithTheHeadersSave)
{
    Volume(b, iCod, s("CAIXA"));
    Volume(b, iCod, s("FARDO"));
    TVolumesNFe v(*prep);
    v.Abre();
    ASSERT_EQ(v.Cadastro().Quantidade(), 2);

    v.MarcaRemocao();
    EXPECT_TRUE(v.RemocaoPendente());
    EXPECT_EQ(v.Cadastro().Quantidade(), 0);
    EXPECT_EQ(Contagem(b, "TAB_CAD_VOL", iCod), 2);
    v.Abre();
    EXPECT_FALSE(v.RemocaoPendente());
    EXPECT_EQ(v.Cadastro().Quantidade(), 2);

    v.MarcaRemocao();
    digita(v, {{s("CM_ESP_CIE"), s("PALETE")}, {s("CM_PES_LIQ"), 100}, {s("CM_PES_BRT"), 120}, {s("CM_QTD_VOL"), 1}});
    ASSERT_TRUE(v.Salva());
    EXPECT_EQ(v.Cadastro().Quantidade(), 1);
    {
        TUnitOfWork uow(b.dm->DBAUTO());
        v.GravaRemocao();
        uow.Confirma();
    }
    EXPECT_FALSE(v.RemocaoPendente());
    EXPECT_EQ(b.Valor(s("SELECT LIST(TRIM(CM_ESP_CIE)) FROM TAB_CAD_VOL WHERE CM_COD_DANFE = ?"), {iCod}).toString(), s("PALETE"));
    EXPECT_EQ(v.Cadastro().Quantidade(), 1);
}
