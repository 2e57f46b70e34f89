#include "fiscal/nfe/emissao/InutilizacaoNFe.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "fiscal/comum/ConfigNFe.h"
#include "fiscal/comum/NumeracaoNFe.h"
#include "fiscal/nfe/emissao/FrmMsgRetornoNFE.h"
#include "fiscal/nfe/emissao/NovoModuloNFE.h"
#include "context/DMPrincipal.h"
#include "dfe/core/Estados.h"
#include "fiscal/comum/RelogioFiscal.h"

#include <QScopeGuard>

#include <cmath>
#include <functional>
#include <optional>

namespace {

// A whole number typed; 0 when the text is none.
qint64 numeroInutilizacaoNFe(const QString& sTexto)
{
    bool ok = false;
    const qint64 n = sTexto.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

// The authority's reply window as the module made it, shown again once the range is recorded:
// the numbering is not held while the user reads it.
struct TRetornoAdiadoInutilizacaoNFe {
    QString sTitulo, sEnvio, sRetorno;
    QStringList paineis;
};

} // namespace

TInutilizacaoNFe::TInutilizacaoNFe(TDMPrincipal& principal, IMensagens& mensagens, bool bNaoEnviaGoverno)
    : m_p(principal), m_msg(mensagens), m_bNaoEnviaGoverno(bNaoEnviaGoverno)
{
}

QString TInutilizacaoNFe::EnvGov() const { return m_bNaoEnviaGoverno ? s("N") : s("S"); }

QString TInutilizacaoNFe::Titulo() const
{
    return m_bNaoEnviaGoverno ? s("INUTILIZAR NÚMEROS DE NF-E NO SISTEMA") : s("INUTILIZAR NÚMEROS DE NF-E NA RECEITA");
}

QString TInutilizacaoNFe::Explicacao() const
{
    return m_bNaoEnviaGoverno ? s("Essa é uma janela para atualizar o número da NF-e no sistema ZAVOR. Não será enviada "
                                  "nenhuma informação para a receita.")
                              : s("Inutiliza uma ou mais numerações da NF-e junto a RECEITA. Normalmente é utilizada com o "
                                  "consentimento do contador.");
}

QString TInutilizacaoNFe::Ambiente(const QString& sModelo) const
{
    if (pModulo)
        return pModulo->Controles.rgTipoAmb == 0 ? s("1") : s("2");
    const TConfigNFe cfg = CarregaConfigNFe(m_p.DBAUTO());
    const QString amb = (sModelo.trimmed() == QLatin1String("65") ? cfg.sAmbienteNFCe : cfg.sAmbiente).trimmed();
    return amb == QLatin1String("1") ? s("1") : s("2");
}

qint64 TInutilizacaoNFe::NumeroUsado(const QString& sModelo, const QString& sSerie, const QString& sAmbiente, qint64 iIni,
                                     qint64 iFim) const
{
    // Grouped by the series as stored: "001" and "1" meet here, as the numbering takes them.
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                s("SELECT CM_SER_IE, MIN(CM_NUM_NF) FROM TAB_CAB_DANFE WHERE TRIM(CM_MOD_ELO) = ? "
                                  "AND CM_TIP_AMB = ? AND CM_NUM_NF BETWEEN ? AND ? GROUP BY CM_SER_IE"),
                                {sModelo.trimmed(), sAmbiente.toInt(), iIni, iFim});
    const QString serie = NumeracaoNFe::Serie(sSerie);
    qint64 menor = 0;
    while (q.next()) {
        if (NumeracaoNFe::Serie(q.value(0).toString()) != serie || q.value(1).isNull())
            continue;
        const qint64 n = std::llround(q.value(1).toDouble());
        if (menor == 0 || n < menor)
            menor = n;
    }
    return menor;
}

QList<TFaixaGravadaNFe> TInutilizacaoNFe::Gravadas(TDMPrincipal& principal, const QString& sModelo, const QString& sSerie)
{
    QList<TFaixaGravadaNFe> l;
    QSqlQuery q = Sql::Consulta(principal.DBAUTO(),
                                s("SELECT CM_SER_IE, CM_NUM_INI, CM_NUM_FIM, CM_ANO, CM_JUS_TIF, CM_TIP_AMB, CM_ENV_GOV "
                                  "FROM TAB_INUT_NFE WHERE CM_MOD_ELO = ? ORDER BY CM_NUM_INI, CM_COD_INUT"),
                                {sModelo.trimmed()});
    const QString serie = NumeracaoNFe::Serie(sSerie);
    while (q.next())
        if (NumeracaoNFe::Serie(q.value(0).toString()) == serie)
            l.append({std::llround(q.value(1).toDouble()), std::llround(q.value(2).toDouble()), q.value(3).toInt(),
                      q.value(4).toString(), q.value(5).toString().trimmed(), q.value(6).toString().trimmed()});
    return l;
}

bool TInutilizacaoNFe::confere(TFaixaInutilizacaoNFe& f, qint64& iIni, qint64& iFim)
{
    auto recusa = [this](const QString& texto) {
        m_msg.Aviso(texto, kAviso);
        return false;
    };
    if (f.sModelo.trimmed().isEmpty())
        return recusa(s("O modelo deve ser preenchido."));
    if (f.sSerie.trimmed().isEmpty())
        return recusa(s("A série deve ser preenchida."));
    bool ok = false;
    const qlonglong serie = f.sSerie.trimmed().toLongLong(&ok);
    if (!ok)
        return recusa(s("A série deve ser preenchida apenas com número."));
    f.sSerie = QString::number(serie);
    if (f.sAno.trimmed().isEmpty() || numeroInutilizacaoNFe(f.sAno) <= 0)
        return recusa(s("O ano deve ser preenchido."));
    iIni = numeroInutilizacaoNFe(f.sNumIni);
    if (iIni <= 0)
        return recusa(s("O número inicial deve ser preenchido."));
    iFim = numeroInutilizacaoNFe(f.sNumFim);
    if (iFim <= 0)
        return recusa(s("O número final deve ser preenchido."));
    // A range that ends before it begins holds no number: told, rather than recorded as done.
    if (iFim < iIni)
        return recusa(s("O número final deve ser maior ou igual ao número inicial."));
    if (!m_bNaoEnviaGoverno && f.sJustificativa.trimmed().isEmpty())
        return recusa(s("A justificativa deve ter no mínimo 15 caracteres."));
    return true;
}

void TInutilizacaoNFe::travaNumeracao(const QString& sModelo, const QString& sSerie, const QString& sAmbiente)
{
    const QSqlDatabase db = m_p.DBAUTO();
    const QString modelo = sModelo.trimmed();
    const QString serie = NumeracaoNFe::Serie(sSerie);
    const int iAmbiente = sAmbiente.toInt();
    // The no-op update holds the row until this unit ends, as NumeracaoNFe::Gera's update does. A station
    // that changed it while this one waited leaves a conflict; asked again, the row is had.
    for (int tentativa = 0;; ++tentativa) {
        try {
            if (ExecutaComando(db,
                               s("UPDATE TAB_CTR_NUM_NFE SET CM_ULT_NUM = CM_ULT_NUM WHERE CM_MOD_ELO = ? AND CM_SER_IE = ? "
                                 "AND CM_TIP_AMB = ?"),
                               {modelo, serie, iAmbiente})
                == 1)
                return;
            // No number taken yet: the counter made here as the numbering makes it, at the last
            // number stored; another station making it first leaves a duplicate, and the loop
            // takes that one.
            const qint64 n = NumeracaoNFe::Incrementa(m_p.DBAUTO(), s("TAB_CAB_DANFE"), s("CM_NUM_NF"), modelo, serie, sAmbiente);
            if (n < 0)
                throw TErroBanco(s("Não foi possível ler a numeração da %1.").arg(modelo == QLatin1String("65") ? s("NFC-e")
                                                                                                                 : s("NF-e")));
            ExecutaComando(db,
                           s("INSERT INTO TAB_CTR_NUM_NFE (CM_MOD_ELO, CM_SER_IE, CM_TIP_AMB, CM_ULT_NUM) VALUES (?, ?, ?, ?)"),
                           {modelo, serie, iAmbiente, n - 1});
            return;
        } catch (const TErroBanco&) {
            if (tentativa >= 4)
                throw;
        }
    }
}

bool TInutilizacaoNFe::grava(const TFaixaInutilizacaoNFe& f, qint64 iIni, qint64 iFim, const QString& sAmbiente)
{
    const TFrmNovoModuloNFE::TRetornoInutilizacao* r = m_bNaoEnviaGoverno || !pModulo ? nullptr : &pModulo->InutRetorno;
    // The authority's receipt time on the fiscal clock: the day and month the books give the voiding.
    const QDateTime recebido = r ? zvAuxiliar::HoraFiscalEscrita(RelogioFiscal::UFEmpresa(m_p.DBAUTO()), r->dhRecbto) : QDateTime();
    const bool bData = recebido.isValid();
    QString erro;
    const int k = m_p.InsereLinhaIncrementa(
        s("TAB_INUT_NFE"), s("CM_COD_INUT"),
        {{s("CM_MOD_ELO"), f.sModelo.trimmed()},
         {s("CM_SER_IE"), f.sSerie},
         {s("CM_NUM_INI"), iIni},
         {s("CM_NUM_FIM"), iFim},
         {s("CM_ANO"), int(numeroInutilizacaoNFe(f.sAno))},
         {s("CM_JUS_TIF"), f.sJustificativa.trimmed().left(255)},
         {s("CM_TIP_AMB"), sAmbiente},
         {s("CM_ENV_GOV"), EnvGov()},
         {s("CM_DAT_PRT"), bData ? QVariant(recebido.date()) : QVariant(QMetaType::fromType<QDate>())},
         {s("CM_HOR_PRT"), bData ? QVariant(recebido.time()) : QVariant(QMetaType::fromType<QTime>())},
         {s("CM_NUM_PRT"), r ? QVariant(r->nProt.left(15)) : QVariant(QMetaType::fromType<QString>())},
         {s("CM_XML_INUT"), r ? QVariant(r->sXmlProc.toUtf8()) : QVariant(QMetaType::fromType<QByteArray>())}},
        &erro);
    if (k <= 0) {
        m_msg.Aviso(s("Não foi possível salvar o registro. Tente novamente."), kAviso);
        return false;
    }
    iCodInut = k;
    return true;
}

bool TInutilizacaoNFe::Inutiliza(TFaixaInutilizacaoNFe& f)
{
    qint64 iIni = 0, iFim = 0;
    if (!confere(f, iIni, iFim))
        return false;
    if (!m_bNaoEnviaGoverno && !pModulo) {
        m_msg.Aviso(s("O módulo de NF-e não está carregado: a inutilização não foi enviada."), kAviso);
        return false;
    }
    const QString amb = Ambiente(f.sModelo);

    std::optional<TRetornoAdiadoInutilizacaoNFe> adiado;
    std::function<void(TFrmMsgRetornoNFE&)> exibe;
    if (pModulo) {
        exibe = pModulo->ExibeRetorno;
        pModulo->ExibeRetorno = [&adiado](TFrmMsgRetornoNFE& j) {
            adiado = TRetornoAdiadoInutilizacaoNFe{j.Titulo(), j.Envio(), j.Retorno(), j.Paineis()};
        };
    }
    auto devolve = qScopeGuard([this, &exibe] {
        if (pModulo)
            pModulo->ExibeRetorno = exibe;
    });

    try {
        TUnitOfWork uow(m_p.DBAUTO());
        travaNumeracao(f.sModelo, f.sSerie, amb);
        const qint64 usado = NumeroUsado(f.sModelo, f.sSerie, amb, iIni, iFim);
        if (usado > 0) {
            m_msg.Aviso(s("O número %1 já foi utilizado por uma %2 da série %3 e não pode ser inutilizado. Nada foi "
                          "enviado nem gravado.")
                            .arg(usado)
                            .arg(f.sModelo.trimmed() == QLatin1String("65") ? s("NFC-e") : s("NF-e"), f.sSerie),
                        kAviso);
            return false;
        }
        if (!m_bNaoEnviaGoverno
            && !pModulo->InutNFE(f.sModelo.trimmed(), f.sSerie, f.sAno.trimmed(), QString::number(iIni),
                                 QString::number(iFim), f.sJustificativa.trimmed()))
            return false;
        if (!grava(f, iIni, iFim, amb))
            return false;
        uow.Confirma();
    } catch (const TErroBanco& e) {
        m_msg.Aviso(s("Não foi possível salvar o registro. Tente novamente.\n") + e.Mensagem(), kAviso);
        return false;
    } catch (const std::exception& e) {
        // The engine's refusal (CNPJ, justification, the authority's reason, the link).
        m_msg.Erro(QString::fromUtf8(e.what()));
        return false;
    }
    devolve.dismiss();
    if (pModulo) {
        pModulo->ExibeRetorno = exibe;
        if (adiado) {
            TFrmMsgRetornoNFE janela;
            janela.SetTitulo(adiado->sTitulo);
            janela.CarregaEnvio(adiado->sEnvio);
            janela.CarregaRetorno(adiado->sRetorno);
            for (const QString& p : adiado->paineis)
                janela.CriaPainel(p);
            pModulo->MostraRetorno(janela);
        }
    }
    m_msg.Aviso(m_bNaoEnviaGoverno ? s("Número alterado com sucesso.") : s("Inutilização realizada com sucesso."), kAviso);
    return true;
}
