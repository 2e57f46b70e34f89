// A rate typed over in an RPS preparation is held to the rule of the settings' rates: the ISS
// within 0 to 5 % (LC 116/2003), any other percentage within 0 to 100 %. The engine's save of
// every family's row refuses it with its reason, and nothing is written.
#include "core/Utf8.h"
#include "fiscal/nfse/comum/LinhaRpsNFSe.h"
#include "fiscal/nfse/comum/MudancaRpsNFSe.h"
#include "support/Ambiente.h"

#include <gtest/gtest.h>

namespace {

class TLinhaRpsAliquota : public TLinhaRpsNFSe {
public:
    using TLinhaRpsNFSe::TLinhaRpsNFSe;
    bool GravaNova(const QString& sColuna)
    {
        TGravacaoRpsNFSe g;
        g.editaveis = {m_tabela.sColuna, sColuna};
        return grava(g);
    }
};

TEST(AliquotaRps, ARateOutsideTheLawIsRefusedByTheSaveOfEveryFamily)
{
    TTesteBanco b;
    struct TCaso {
        QVariant valor;
        bool bIss;   // the case is for the ISS column
        bool bAceito;
    };
    const TCaso casos[] = {
        {150.0, true, false}, {-5.0, true, false}, {s("5,001"), true, false}, {5.0, true, true}, {2.5, true, true},
        {s("100,001"), false, false}, {-1.0, false, false}, {100.0, false, true}, {6.0, false, true},
    };
    // The rate columns each family's RPS row carries, as the engine names them.
    const QStringList iss = {s("CM_ALQ_SV"), s("CM_ALQ_ITEM_SV")};
    const QStringList percentuais = {s("CM_ALQ_SIMPLES"), s("CM_ALQ_PIS"), s("CM_ALQ_COFINS"), s("CM_ALQ_CSLL"),
                                     s("CM_ALQ_INSS"), s("CM_ALQ_IRRF")};
    int colunas = 0;
    for (const TTabelaRpsNFSe& t : TabelasRpsNFSe::kTodas) {
        // The engine cities' and São Paulo's preparations save through their own classes (their
        // cases stand beside their fixtures).
        if (t.sTabela == TabelasRpsNFSe::kZv.sTabela || t.sTabela == TabelasRpsNFSe::kSaoPaulo.sTabela)
            continue;
        for (const QString& c : iss + percentuais) {
            if (b.Valor(s("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ? AND RDB$FIELD_NAME = ?"),
                        {t.sTabela, c})
                    .toInt()
                == 0)
                continue;
            ++colunas;
            for (const TCaso& k : casos) {
                if (k.bIss != iss.contains(c))
                    continue;
                SCOPED_TRACE((t.sTabela + s(" ") + c + s(" = ") + k.valor.toString()).toStdString());
                b.Sql(s("DELETE FROM %1").arg(t.sTabela));
                b.msg.ditas.clear();
                TLinhaRpsAliquota rps(*b.dm, t, &b.msg);
                rps.Altera(t.sColuna, t.Codigo(TSituacaoRps::Preparado));
                rps.Altera(c, k.valor);
                EXPECT_EQ(rps.GravaNova(c), k.bAceito);
                EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM %1").arg(t.sTabela)).toInt(), k.bAceito ? 1 : 0);
                if (!k.bAceito) {
                    ASSERT_EQ(b.msg.ditas.size(), 1);
                    const QString dita = b.msg.ditas.first().texto;
                    EXPECT_TRUE(dita.contains(k.bIss ? s("informe de 0 a 5 % (Lei Complementar 116/2003)") : s("informe de 0 a 100 %")))
                        << dita.toStdString();
                }
            }
        }
    }
    // The ISS of Betha, Salvador, Acessor and IPM, FGMAISS's item rate and retentions, SigCorp's
    // Simples rate.
    EXPECT_EQ(colunas, 11);
}

} // namespace
