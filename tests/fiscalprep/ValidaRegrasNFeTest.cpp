// The validation before a send with the emission module loaded: the window's own findings come
// first, then the module's schema and rule rows ("Schemas/Regras") in the same grid; a document
// that passes both passes the run; the module keeps neither the grid nor the validation mode.
#include "ValidaNFeTeste.h"
#include "fiscal/nfe/emissao/NovoModuloNFE.h"
#include "fiscal/nfe/preparacao/TotaisNFe.h"
#include "fiscal/nfe/preparacao/ValidacaoNFe.h"
#include "support/FixturaEmissao.h"

#include <QDate>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

class ValidaRegrasNFe : public TEmissaoNFeTeste {
protected:
    // The complete document with its product line alone, numbered 41, its totals following it.
    int documento()
    {
        const int iCli =
            banco.Valor(s("SELECT MIN(CM_COD_CLI) FROM TAB_CAD_CLI WHERE CM_CNPJ_CLI = ?"), {s("45678901000175")}).toInt();
        const int iCod = ValidaNFeTeste::DocumentoCompleto(*banco.dm, iCli);
        banco.Sql(s("DELETE FROM TAB_ITEM_DANFE WHERE CM_COD_DANFE = ? AND CM_PC_SV = 'SV'"), {iCod});
        banco.Sql(s("UPDATE TAB_CAB_DANFE SET CM_NUM_NF = 41 WHERE CM_COD_DANFE = ?"), {iCod});
        TPrepNFe prep(*banco.dm);
        EXPECT_TRUE(prep.Abre(iCod));
        prep.Totais().CalcTotaisNFE();
        return iCod;
    }
    struct Resultado {
        bool valida;
        QStringList linhas; // "ABA|CAMPO|VALIDAÇÃO"
    };
    Resultado valida(int iCod, TFrmNovoModuloNFE& modulo)
    {
        TPrepNFe prep(*banco.dm);
        prep.CarregaEmpresa();
        EXPECT_TRUE(prep.Abre(iCod));
        TValidacaoNFe v(prep);
        Resultado r{v.ValidaNFE(&modulo), {}};
        for (const TLinhaValidacaoNFe& l : v.Linhas())
            r.linhas << l.sAba + QLatin1Char('|') + l.sCampo + QLatin1Char('|') + l.sDescr;
        return r;
    }
};

} // namespace

TEST_F(ValidaRegrasNFe, AsRegrasDoModuloVemDepoisDosGruposDaJanela)
{
    TFrmNovoModuloNFE& m = Modulo();
    const int iCod = documento();
    {
        SCOPED_TRACE("a document that passes everything");
        const Resultado r = valida(iCod, m);
        EXPECT_EQ(r.linhas, QStringList());
        EXPECT_TRUE(r.valida);
    }
    {
        SCOPED_TRACE("series 901 of a normal emission, issued 40 days ago: three broken rules");
        banco.Sql(s("UPDATE TAB_CAB_DANFE SET CM_SER_IE = '901', CM_DAT_EMI = ? WHERE CM_COD_DANFE = ?"),
                  {QDate::currentDate().addDays(-40), iCod});
        const Resultado r = valida(iCod, m);
        EXPECT_FALSE(r.valida);
        ASSERT_FALSE(r.linhas.isEmpty());
        // The window's own finding stops its groups; the rules are asked all the same.
        EXPECT_EQ(r.linhas.first(), s("NF-E|SÉRIE|As séries acima de 889 não são do emitente: utilize uma série até 889."));
        QStringList regras;
        for (const QString& l : r.linhas.mid(1)) {
            EXPECT_TRUE(l.startsWith(s("Schemas/Regras|"))) << l.toStdString();
            if (l.startsWith(s("Schemas/Regras|Regra|")))
                regras << l;
        }
        // The heading line naming the document, then one row per rule.
        EXPECT_EQ(regras.size(), 4) << r.linhas.join(QLatin1Char('\n')).toStdString();
    }
    // The run over, the module points at no rows.
    EXPECT_EQ(m.GridValidacao, nullptr);
}
