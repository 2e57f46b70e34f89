#include "fiscal/nfe/preparacao/FerramentasNFe.h"

#include "core/Mensagens.h"
#include "core/StatusLoteNFe.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "fiscal/comum/ConfigNFe.h"
#include "fiscal/comum/NumeracaoNFe.h"
#include "fiscal/nfe/emissao/NovoModuloNFE.h"
#include "fiscal/nfe/emissao/ProgressoNFe.h"
#include "fiscal/nfe/preparacao/FonteNFe.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "fiscal/nfe/preparacao/RegrasICMSNFe.h"
#include "context/DMPrincipal.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>

#include <exception>

bool FerramentasNFe::LeNumeroManual(const QString& sTexto, qint64& iNumero)
{
    static const QRegularExpression re(s("^[0-9]{1,9}$"));
    const QString t = sTexto.trimmed();
    if (!re.match(t).hasMatch())
        return false;
    const qint64 n = t.toLongLong();
    if (n < 1 || n > kMaiorNumeroNFe)
        return false;
    iNumero = n;
    return true;
}

bool FerramentasNFe::AlteraNumero(TPrepNFe& prep, const QString& sTexto)
{
    IMensagens& msg = prep.Mensagens();
    qint64 iNumero = 0;
    if (!LeNumeroManual(sTexto, iNumero)) {
        msg.Aviso(s("Número informado está incorreto. Informe apenas números."), kAviso);
        return false;
    }
    TRegistroNFe& cab = prep.Documento().Cabecalho();
    const int iCodDanfe = prep.Documento().CodDanfe();
    if (iCodDanfe <= 0)
        return false;
    // A cancelled or denied document's number is spent at the authority with it.
    const QString sStatus = prep.StatusLote();
    if (sStatus == Codigo(TStatusLoteNFe::Cancelada) || sStatus == Codigo(TStatusLoteNFe::Denegada)) {
        msg.Aviso(s("Essa %1 foi %2: o seu número não pode ser alterado.")
                      .arg(prep.bNFCe ? s("NFC-e") : s("NF-e"),
                           sStatus == Codigo(TStatusLoteNFe::Cancelada) ? s("cancelada") : s("denegada")),
                  kAviso);
        return false;
    }
    const QSqlDatabase db = prep.Db();
    const QString sModelo = cab.Texto(s("CM_MOD_ELO")).trimmed();
    const QString sSerie = NumeracaoNFe::Serie(cab.Texto(s("CM_SER_IE")));
    int iAmbiente = cab.Inteiro(s("CM_TIP_AMB"));
    if (iAmbiente <= 0) {
        bool ok = false;
        iAmbiente = CarregaConfigNFe(db).sAmbiente.trimmed().toInt(&ok);
        if (!ok || iAmbiente <= 0)
            iAmbiente = 2;
    }
    QString sRecusa;
    try {
        TUnitOfWork uow(db);
        // The numbering row of the model, series and environment is held until this unit ends:
        // a station taking its next number meanwhile waits, and one that took it first has its
        // document stored by the time this update goes through.
        const QVariantList chave{sModelo, sSerie, iAmbiente};
        if (Sql::Consulta(db,
                          s("UPDATE TAB_CTR_NUM_NFE SET CM_ULT_NUM = CM_ULT_NUM WHERE CM_MOD_ELO = ? AND CM_SER_IE = ? "
                            "AND CM_TIP_AMB = ?"),
                          chave)
                .numRowsAffected()
            != 1) {
            const qint64 iProx = NumeracaoNFe::Incrementa(prep.Principal().DBAUTO(), s("TAB_CAB_DANFE"), s("CM_NUM_NF"), sModelo, sSerie,
                                                                QString::number(iAmbiente));
            Sql::Consulta(db,
                          s("INSERT INTO TAB_CTR_NUM_NFE (CM_MOD_ELO, CM_SER_IE, CM_TIP_AMB, CM_ULT_NUM) VALUES (?, ?, ?, ?)"),
                          chave + QVariantList{std::max<qint64>(0, iProx - 1)});
        }
        QSqlQuery usados = Sql::Consulta(db,
                                         s("SELECT CM_SER_IE FROM TAB_CAB_DANFE WHERE TRIM(CM_MOD_ELO) = ? AND CM_TIP_AMB = ? "
                                           "AND CM_NUM_NF = ? AND CM_COD_DANFE <> ?"),
                                         {sModelo, iAmbiente, iNumero, iCodDanfe});
        while (usados.next())
            if (NumeracaoNFe::Serie(usados.value(0).toString()) == sSerie)
                sRecusa = s("O número informado já pertence a outra NF-e deste modelo, série e ambiente.");
        if (sRecusa.isEmpty() && NumeracaoNFe::Inutilizado(prep.Principal().DBAUTO(), iNumero, sModelo, sSerie, QString::number(iAmbiente)))
            sRecusa = s("O número informado está em uma faixa de numeração inutilizada.");
        if (!sRecusa.isEmpty()) {
            msg.Aviso(sRecusa, kAviso);
            return false;
        }
        Sql::Consulta(db, s("UPDATE TAB_CAB_DANFE SET CM_NUM_NF = ? WHERE CM_COD_DANFE = ?"), {iNumero, iCodDanfe});
        uow.Confirma();
    } catch (const TErroBanco& e) {
        msg.Aviso(s("Não foi possível alterar o número da NF-e. Tente novamente.\n") + e.Mensagem(), kAviso);
        return false;
    }
    cab.Define(s("CM_NUM_NF"), iNumero);
    prep.Principal().RegistraLOG(prep.bNFCe ? s("ALTEROU O NUMERO DA NFCE") : s("ALTEROU O NUMERO DA NFE"), s("ALTEROU PARA: ") + QString::number(iNumero) + s(",00"));
    return true;
}

QStringList FerramentasNFe::LinhasVeiculos(TPrepNFe& prep)
{
    QList<int> ordens;
    {
        QSqlQuery q = Sql::Consulta(prep.Db(),
                                    s("SELECT CM_COD_OS FROM TAB_CTR_DANFE WHERE CM_COD_DANFE = ? AND CM_COD_OS > 0 ORDER BY CM_COD_CTR_DANFE"),
                                    {prep.Documento().CodDanfe()});
        while (q.next())
            ordens << q.value(0).toInt();
    }
    QStringList linhas;
    for (const int iCodOS : ordens) {
        // The vehicle as the order tells it; an order that is gone tells none.
        const TFonteNFe os = FonteNFe::Le(prep.Db(), TTipoFonteNFe::Ordem, iCodOS, false);
        if (os.bExiste)
            linhas << s("VEICULO:") + os.sVeiculo.trimmed() + s("/PLACA:") + os.sPlaca.trimmed() + s("/KM:") + os.sKm.trimmed()
                          + s("/FROTA:") + os.sFrota.trimmed();
    }
    return linhas;
}

QString FerramentasNFe::InfoComVeiculos(const QString& sAtual, const QStringList& linhas)
{
    QString t = sAtual;
    for (const QString& l : linhas)
        t += QLatin1Char('\r') + l;
    return t;
}

bool FerramentasNFe::GeraPreVisualizacao(TPrepNFe& prep, TFrmNovoModuloNFE& modulo, bool bImprime, const QString& sPdf)
{
    const int iCodDanfe = prep.Documento().CodDanfe();
    const TCreditoSimplesNFe credito = prep.ICMS().CarregaDadosSIMPLES();
    modulo.dCredICMS = credito.dCredICMS.Reais();
    modulo.dAlqCredICMS = credito.dAlqCredICMS;
    try {
        {
            TProgressoJanelaNFe janela(modulo);
            if (!modulo.EnviaNFE(TModoEnvioNFe::Previsualizacao, s("1"), iCodDanfe, janela).bOk)
                return false;
        }
        QFile::remove(sPdf);
        if (!modulo.ImprimirPreviaNFE(iCodDanfe, bImprime, sPdf))
            return false;
    } catch (const std::exception&) {
        return false; // the build's own failure: the preview is simply not there
    }
    return !bImprime && QFileInfo(sPdf).size() > 0;
}
