/*
 * Runs bulk changes on products: zeroing stock, deleting and inactivating. Executa settles the
 * list of keys, has copia write a backup, and only then calls zera or aplica, each of which works
 * inside one TUnitOfWork confirmed at its end. A TErroBanco thrown by either is caught in Executa,
 * logged and shown, and the caller gets an empty TResultado. TextoChaves and LeChaves turn a list
 * of keys into text and back.
 */
#include "statistics/VerifProd.h"

#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"

#include <QFile>
#include <QSqlQuery>

namespace VerifProd {

namespace {

// Keys per statement of a deletion or inactivation, well under the engine's limit of a list.
constexpr int kLoteVerifProd = 200;

// Makes the inside of an IN list: 3 gives "?, ?, ?". n must be at least 1, because an empty IN
// list is not valid SQL; the loop in aplica never produces an empty batch.
QString marcadoresVerifProd(qsizetype n)
{
    QStringList r;
    r.reserve(n);
    for (qsizetype i = 0; i < n; ++i)
        r << s("?");
    return r.join(s(", "));
}

} // namespace

QString ArquivoCopia(TModo modo)
{
    switch (modo) {
    // Both zeroing modes share one name, so a run of either replaces the copy left by the other.
    case TModo::ZeraTodos:
    case TModo::ZeraLista:
        return s("BeforeZeraESTQ.CDB");
    case TModo::ApagaLista:
        return s("BeforeApagaESTQ.CDB");
    case TModo::ApagaSemMov:
        return s("BeforeAPAGASEMMOV.CDB");
    case TModo::InativaSemMov:
        return s("BeforeINATIVASEMMOV.CDB");
    }
    return {};
}

QString TextoChaves(const QList<int>& chaves)
{
    QString r;
    for (int k : chaves)
        r += QString::number(k) + QLatin1Char(';');
    return r;
}

QList<int> LeChaves(const QString& sTexto)
{
    QList<int> r;
    // Parts that are not whole numbers are skipped: " 7 ;x;;9" gives 7 and 9. Order and repeated
    // keys are kept.
    for (const QString& p : sTexto.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int k = p.trimmed().toInt(&ok);
        if (ok)
            r << k;
    }
    return r;
}

TVerifProd::TVerifProd(TDMPrincipal& principal) : m_p(principal)
{
    // The default backup, which a caller may replace through the public member. The lambda holds
    // this, so a copied TVerifProd would still call through the original object.
    FazBackup = [this](const QString& sArquivo, QString& erro) { return m_p.BackupDoBanco(sArquivo, erro); };
}

bool TVerifProd::copia(TModo modo)
{
    // Written under a temporary name and put in place whole, so an older copy of the same name
    // stays until the new one exists.
    const QString nome = ArquivoCopia(modo);
    const QString destino = Instalacao::Arquivo(nome);
    const QString temporario = destino + s(".tmp");
    // Clears what an interrupted run may have left under the temporary name.
    QFile::remove(temporario);
    QString erro;
    // An empty FazBackup counts as a failed backup, which stops the run.
    bool ok = FazBackup && FazBackup(temporario, erro);
    if (ok) {
        // QFile::rename does not overwrite, so the old copy has to go before the new one takes its
        // name.
        QFile::remove(destino);
        ok = QFile::rename(temporario, destino);
        if (!ok)
            erro = s("O arquivo ") + destino + s(" não pôde ser gravado.");
    }
    if (!ok) {
        QFile::remove(temporario);
        m_p.Mensagens().Erro(s("Não foi possível fazer a cópia de segurança do banco de dados (") + nome
                             + s("). Nenhum produto foi alterado.\r") + erro);
    }
    return ok;
}

TResultado TVerifProd::Executa(TModo modo, const QList<int>& chaves, const TProgresso& progresso)
{
    // Each callback is optional, and calling an empty std::function throws, so these two wrappers
    // test first.
    auto texto = [&](const QString& t) {
        if (progresso.texto)
            progresso.texto(t);
    };
    auto passo = [&](int i, int n) {
        if (progresso.passo)
            progresso.passo(i, n);
    };
    QList<int> lista = chaves;
    // The keys passed in are ignored in this mode; the catalogue is read instead.
    if (modo == TModo::ZeraTodos) {
        lista.clear();
        QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), s("SELECT CM_COD_EST FROM TAB_CAD_PROD ORDER BY CM_COD_EST"));
        while (q.next())
            lista << q.value(0).toInt();
    }
    // Nothing listed: nothing to copy, nothing done.
    if (lista.isEmpty())
        return {};
    // copia has already shown the error, so the run just ends with bFeito false.
    if (!copia(modo))
        return {};
    IMensagens& msg = m_p.Mensagens();
    const int n = int(lista.size());
    try {
        switch (modo) {
        case TModo::ZeraTodos:
        case TModo::ZeraLista:
            texto(s("Zerando quantidades em estoque..."));
            return zera(lista, progresso);
        case TModo::ApagaLista: {
            texto(s("Calculando extimativa..."));
            // This loop touches no data; it brings the count up to the size of the list before the
            // question is asked.
            for (int i = 0; i < n; ++i) {
                passo(i + 1, n);
                if (progresso.contagem)
                    progresso.contagem(i + 1);
            }
            // The backup is already written at this point, so declining leaves a new copy on disk
            // and the products as they were.
            if (!msg.Pergunta(s("Deseja apagar os produtos?"), s("Pergunta")))
                return {};
            texto(s("Apagando..."));
            TResultado r;
            r.iProdutos = aplica(lista, false, {});
            r.bFeito = true;
            return r;
        }
        case TModo::ApagaSemMov:
        case TModo::InativaSemMov: {
            const bool bInativa = modo == TModo::InativaSemMov;
            // A copy whose passo also writes the text, as in "Excluindo...  200/450". The lambda
            // calls the caller's passo through the outer wrapper, not p.passo, so it does not call
            // itself.
            TProgresso p = progresso;
            p.passo = [&](int i, int total) {
                texto((bInativa ? s("Inativando...  ") : s("Excluindo...  ")) + QString::number(i) + s("/") + QString::number(total));
                passo(i, total);
            };
            TResultado r;
            // The count is of rows the database reports as affected, so keys that no longer exist
            // do not add to it.
            r.iProdutos = aplica(lista, bInativa, p);
            r.bFeito = true;
            msg.Aviso(bInativa ? s("Produtos da grade foram inativados com sucesso.") : s("Produtos da grade foram excluídos com sucesso."),
                      s("Aviso"));
            return r;
        }
        }
    } catch (const TErroBanco& e) {
        // The exception has already destroyed the unit of work without Confirma, which is what the
        // message below relies on.
        m_p.RegistraLOGERRO(s("Verificação de produtos"), e.Mensagem());
        msg.Erro(s("Nenhum produto foi alterado.\r") + e.Mensagem());
    }
    return {};
}

// Offsets each quantity with a movement: a stock of 5 gets an exit of 5 in TAB_ITE_VND, a stock of
// -3 an entry of 3 in TAB_ITE_NF. No statement here updates CM_QTD_EST itself.
TResultado TVerifProd::zera(const QList<int>& chaves, const TProgresso& progresso)
{
    TUnitOfWork uow(m_p.DBAUTO());
    // Read once, so every movement of the run carries the same moment.
    const QDateTime agora = m_p.DataHoraServidor();
    const int n = int(chaves.size());
    TResultado r;
    QSqlQuery qtd(m_p.DBAUTO());
    qtd.prepare(s("SELECT CM_QTD_EST FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"));
    for (int i = 0; i < n; ++i) {
        const int k = chaves.at(i);
        qtd.addBindValue(k);
        ::Executa(qtd);
        // Read as the run reaches it; the quantity written is the row's own, never a rounded copy.
        const double d = qtd.next() ? qtd.value(0).toDouble() : 0;
        qtd.finish();
        // d only decides the direction. A quantity of zero or a missing product enters neither
        // branch and is not counted, though progress still advances.
        if (d > 0) {
            const int chave = m_p.Incrementa(s("TAB_ITE_VND"), s("CM_COD_ITE_VND"));
            ExecutaComando(m_p.DBAUTO(),
                           s("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_EST, CM_QTD_ITE, CM_VAL_UNI, CM_VAL_TOT, CM_TIP, "
                             "CM_QTD_CAN, CM_DAT_SAI, CM_OBS) SELECT ?, CM_COD_EST, CM_QTD_EST, 0, 0, 'MA', 0, ?, ? FROM TAB_CAD_PROD "
                             "WHERE CM_COD_EST = ?"),
                           {chave, agora, kObsZera, k});
            ++r.iProdutos;
        } else if (d < 0) {
            const int chave = m_p.Incrementa(s("TAB_ITE_NF"), s("CM_COD_ITE"));
            ExecutaComando(m_p.DBAUTO(),
                           s("INSERT INTO TAB_ITE_NF (CM_COD_ITE, CM_COD_EST, CM_QTD_PEC, CM_VAL_UNI, CM_VAL_TOT, CM_CUSTO_UNI, "
                             "CM_CUSTO_TOT, CM_DAT_ENT, CM_OBS) SELECT ?, CM_COD_EST, -CM_QTD_EST, 0, 0, 0, 0, ?, ? FROM TAB_CAD_PROD "
                             "WHERE CM_COD_EST = ?"),
                           {chave, agora.date(), kObsZera, k});
            ++r.iProdutos;
        }
        if (progresso.passo)
            progresso.passo(i + 1, n);
    }
    // Confirmed once after the last product, so an error on any of them undoes the earlier ones
    // too.
    uow.Confirma();
    r.bFeito = true;
    return r;
}

int TVerifProd::aplica(const QList<int>& chaves, bool bInativa, const TProgresso& progresso)
{
    TUnitOfWork uow(m_p.DBAUTO());
    const int n = int(chaves.size());
    int feitos = 0;
    // 450 keys go as batches of 200, 200 and 50, since mid stops at the end of the list.
    for (int i = 0; i < n; i += kLoteVerifProd) {
        const QList<int> lote = chaves.mid(i, kLoteVerifProd);
        QVariantList v;
        for (int k : lote)
            v << k;
        const QString onde = s(" WHERE CM_COD_EST IN (") + marcadoresVerifProd(lote.size()) + s(")");
        if (bInativa) {
            // The status goes first because the "?" of SET comes before those of the IN list.
            v.prepend(s("IN"));
            feitos += ExecutaComando(m_p.DBAUTO(), s("UPDATE TAB_CAD_PROD SET CM_STA_TUS = ?") + onde, v);
        } else {
            feitos += ExecutaComando(m_p.DBAUTO(), s("DELETE FROM TAB_CAD_PROD") + onde, v);
        }
        if (progresso.passo)
            progresso.passo(std::min(n, i + int(lote.size())), n);
    }
    // Outside the loop, so all batches take effect together or not at all.
    uow.Confirma();
    return feitos;
}

} // namespace VerifProd
