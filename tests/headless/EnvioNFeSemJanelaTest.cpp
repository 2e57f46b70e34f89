// An NF-e sent with nobody at the keyboard: the emission module under a core application (no
// display, no widget) against the loopback authority, its steps, notices and reply told to the
// progress it was given.
#include "../fiscalemis/EnvioNFeTeste.h"

#include "core/Utf8.h"
#include "dfe/nfe/WebServicesNFe.h"
#include "dfe/nfe/ZvNFe.h"
#include "fiscal/nfe/emissao/NovoModuloNFE.h"
#include "fiscal/nfe/emissao/ProgressoNFe.h"
#include "support/FixturaEmissao.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

// What the job told, as it told it.
class TProgressoRegistrado : public IProgressoNFe {
public:
    QStringList etapas, avisos;
    QList<TRetornoNFe> retornos;
    int iFins = 0;
    void Etapa(const QString& sTexto) override { etapas << sTexto; }
    void FimEtapas() override { ++iFins; }
    void Aviso(const QString& sTexto, const QString&) override { avisos << sTexto; }
    void Informacao(const QString& sTexto, const QString&) override { avisos << sTexto; }
    void Retorno(const TRetornoNFe& r) override { retornos << r; }
};

class EnvioNFeSemJanela : public TEmissaoNFeTeste {
protected:
    QString status(int iCod)
    {
        return banco.Valor(s("SELECT CM_STA_TUS FROM TAB_LOTE_DANFE WHERE CM_COD_DANFE = ?"), {iCod}).toString().trimmed();
    }
};

TEST_F(EnvioNFeSemJanela, SendsUnderACoreApplicationAndTellsTheProgress)
{
    ASSERT_STREQ(QCoreApplication::instance()->metaObject()->className(), "QCoreApplication");
    struct Caso {
        const char* nome;
        int cStat;
        bool bAutorizada;
        const char* status; // the batch row after the send
    };
    const Caso casos[] = {
        {"authorised", 100, true, "AT"}, // recorded whole with its protocol
        {"rejected 539", 539, false, "PR"},
    };
    int nNF = 1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const EnvioNFeTeste::TNotaPreparada nota = EnvioNFeTeste::NotaPreparada(*banco.dm, 1, nNF++);
        ASSERT_GT(nota.iCodDanfe, 0);
        TFrmNovoModuloNFE& m = Modulo();
        m.ExibeRetorno = nullptr; // a reply window would be made here: the progress gets the reply
        TAutoridadeNFe::Roteiro r;
        r.cStat = c.cStat;
        autoridade.Proxima(r);
        const int nRecebidas = autoridade.Recebidas().size();

        TProgressoRegistrado progresso;
        const TResultadoEnvioNFe res = m.EnviaNFE(TModoEnvioNFe::Envio, nota.idLote, nota.iCodDanfe, progresso);

        ASSERT_EQ(autoridade.Recebidas().size(), nRecebidas + 1) << progresso.avisos.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(res.bOk, c.bAutorizada);
        EXPECT_EQ(res.bAutorizada, c.bAutorizada);
        EXPECT_EQ(res.sChave, QString::fromLatin1(autoridade.Recebidas().last().chave));
        EXPECT_EQ(status(nota.iCodDanfe), s(c.status));
        EXPECT_TRUE(progresso.etapas.contains(s("Enviando lote NF-E"))) << progresso.etapas.join(QLatin1Char('|')).toStdString();
        EXPECT_GT(progresso.iFins, 0);
        EXPECT_TRUE(msg.ditas.isEmpty()) << "the module's own notices were used";
        if (c.bAutorizada) {
            EXPECT_TRUE(progresso.avisos.isEmpty()) << progresso.avisos.join(QLatin1Char('|')).toStdString();
            ASSERT_EQ(progresso.retornos.size(), 1);
            EXPECT_EQ(progresso.retornos[0].sTitulo, s("ENVIO DE LOTE"));
            EXPECT_TRUE(progresso.retornos[0].paineis.contains(
                s("Protocolo: ") + QString::fromLatin1(autoridade.Recebidas().last().nProt)));
            EXPECT_TRUE(res.sMensagem.isEmpty());
        } else {
            EXPECT_TRUE(progresso.retornos.isEmpty());
            ASSERT_EQ(progresso.avisos.size(), 1);
            EXPECT_EQ(progresso.avisos[0], res.sMensagem);
            EXPECT_TRUE(res.sMensagem.startsWith(s("Falha ao transmitir NF-e."))) << res.sMensagem.toStdString();
        }
    }
}

} // namespace
