// "CONTROLE DE NFS-E" of the engine's cities: an issued note's list consults the provider by the
// RPS and by the batch, and cancels with the code of the menu entry, through the engine's driver and the loopback Ginfes.
#include "FixturaNFSeZv.h"

#include "fiscal/nfse/FrmCtrNFSeZv.h"
#include "fiscal/nfse/PrepNFSeZv.h"
#include "support/RespostasGinfes.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

using namespace RespostasGinfes;
using FrmCtrNFSeZv = TFixturaNFSeZv;

TEST_F(FrmCtrNFSeZv, ConsultaECancela)
{
    TPrepNFSeZv prep(*banco.dm, janelas);
    prep.ImprimeNFSe = [](int) {};
    ASSERT_TRUE(prep.PreparaOrdem(kOrdem));
    ASSERT_GT(prep.Abre(), 0);
    prep.CarregaModuloNFSE();
    banco.msg.respostas = {true};
    prep.Emitir();
    ASSERT_EQ(Rps(kOrdem).value("CM_SITU_RPS").toString(), "EM");

    TFrmCtrNFSeZv w(*banco.dm, nullptr, &janelas);
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("CONTROLE DE NFS-E"));
    w.Filtra();
    ASSERT_EQ(w.CodRpsAtual(), prep.CodRps());
    // An issued note: "NFS-e por RPS" and "Consultar Lote" ask the provider and record its note
    // again (the stored XML lost here comes back from the reply).
    Fila("ConsultarNfsePorRpsV3", {Ginfes("ConsultarNfsePorRpsV3", RpsConsultada(NotaEmitida("89", "A1", "1")))});
    const struct {
        int tipo;
        const char* operacao;
    } consultas[] = {{2, "ConsultarNfsePorRpsV3"}, {0, "ConsultarLoteRpsV3"}};
    for (const auto& c : consultas) {
        SCOPED_TRACE(c.operacao);
        banco.Sql(QStringLiteral("UPDATE TAB_RPS_ZV SET CM_XML = NULL"));
        banco.msg.ditas.clear();
        banco.msg.respostas = {false}; // "Deseja visualizar/imprimir a NFS-e agora?"
        const int antes = Pedidos(c.operacao);
        w.Consulta(c.tipo);
        EXPECT_EQ(Pedidos(c.operacao), antes + 1);
        const QVariantMap r = Rps(kOrdem);
        EXPECT_EQ(r.value("CM_SITU_RPS").toString(), "EM") << Textos(banco.msg).join('\n').toStdString();
        EXPECT_EQ(r.value("CM_NUM_NFSE").toString(), "89");
        EXPECT_TRUE(r.value("CM_XML").toByteArray().contains("Oficina &amp; Filhos")) << Textos(banco.msg).join('\n').toStdString();
        EXPECT_FALSE(Textos(banco.msg).contains(QString::fromUtf8("A consulta do lote de RPS falhou. Tente novamente.")));
    }
    // "2 - Serviço não concluido": asked, sent with code 2, the row cancelled.
    Fila("CancelarNfse", {Ginfes("CancelarNfse", CancelamentoAceito())});
    Fila("ConsultarNfsePorRpsV3", {Ginfes("ConsultarNfsePorRpsV3", RpsConsultada(NotaEmitida("89", "A1", "1")))});
    banco.msg.respostas = {true};
    for (QAction* a : w.PopCancelar->actions())
        if (a->text() == QString::fromUtf8("2 - Serviço não concluido"))
            a->trigger();
    EXPECT_EQ(Rps(kOrdem).value("CM_SITU_RPS").toString(), "CA") << Textos(banco.msg).join('\n').toStdString();
    EXPECT_EQ(Pedidos("CancelarNfse"), 1);
    EXPECT_TRUE(Textos(banco.msg).contains(QString::fromUtf8("Deseja cancelar essa NFS-e?")));
}
