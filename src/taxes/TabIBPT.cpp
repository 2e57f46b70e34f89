/*
 * Loads the IBPT file into its table and answers searches and share lookups from it. Carrega
 * drives the import: Le decodes and checks the bytes without touching the database, the user
 * confirms, and Substitui deletes and inserts in one unit of work. Shares travel as whole
 * hundredths and are converted at the column boundary by TCentesimos. ProcuraNCM holds the lookup
 * rule apart from the data source, which the caller supplies as a function; Percentual supplies
 * one that queries the table.
 */
#include "taxes/TabIBPT.h"

#include "core/Codificacao.h"
#include "core/Dinheiro.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"
#include "context/FiltroLike.h"
#include "taxes/ManutTributos.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStringDecoder>

namespace {

// The number of names in kCabecalho. Lines are split at each semicolon without regard to quotes,
// so one inside a description raises the count and stops the load.
constexpr int kCamposIBPT = 13;

// A share as the file writes it ("12.34", "4.2", "0"): whole hundredths, false for anything else.
bool leTaxaTabIBPT(const QString& sCampo, qint64& centesimos)
{
    // Signs, decimal commas and a bare trailing point are refused. The limit of 13 whole digits
    // keeps the value times 100 well within a qint64.
    static const QRegularExpression re(QStringLiteral("^\\d{1,13}(\\.\\d{1,2})?$"));
    const QString t = sCampo.trimmed();
    if (!re.match(t).hasMatch())
        return false;
    const qsizetype ponto = t.indexOf(QLatin1Char('.'));
    const QString inteira = ponto < 0 ? t : t.left(ponto);
    QString decimais = ponto < 0 ? QString() : t.mid(ponto + 1);
    // Padding makes the decimals count as hundredths: "4.2" gives "20" and so 420, while "0" gives
    // "00" and so 0. No floating point is involved, so nothing is rounded.
    while (decimais.size() < 2)
        decimais += QLatin1Char('0');
    centesimos = inteira.toLongLong() * 100 + decimais.toLongLong();
    return true;
}

} // namespace

TTabIBPT::TTabIBPT(TDMPrincipal& principal) : m_p(principal) {}

bool TTabIBPT::ProcuraNCM(const QString& sNCM, const BuscaNCM& busca)
{
    QString ncm = sNCM.trimmed();
    if (ncm.isEmpty())
        return false; // a blank code would match any row
    if (busca(ncm, ncm.size() < 8))
        return true;
    // For "84713012", searched whole above, the prefixes tried are 8471301, 847130, 84713 and
    // 8471. A code of four characters or fewer gets only the first search.
    for (ncm.chop(1); ncm.size() > 3; ncm.chop(1))
        if (busca(ncm, true))
            return true;
    return false;
}

bool TTabIBPT::OrigemNacional(const QString& sOrigem)
{
    const QString o = sOrigem.trimmed();
    // Any other text, an empty one included, counts as imported.
    return o == QLatin1String("0") || o == QLatin1String("3") || o == QLatin1String("4") || o == QLatin1String("5");
}

bool TTabIBPT::Percentual(const QString& sNCM, const QString& sOrigem, qint64& iPorcento) const
{
    // STARTING WITH and "=" rather than LIKE: a "_" or "%" typed into an NCM stays a character.
    const QString sql = s("SELECT FIRST 1 CM_ALQ_NAC, CM_ALQ_IMP, CM_ALQ_UF FROM TAB_NCM_IBPT WHERE CM_NCM %1 ? "
                          "ORDER BY CM_COD_IBPT");
    // One search may try several keys, so both forms are prepared once and only the bound value
    // changes between tries.
    QSqlQuery prefixo(m_p.DBAUTO()), inteiro(m_p.DBAUTO());
    if (!prefixo.prepare(sql.arg(s("STARTING WITH"))))
        throw TErroBanco(prefixo.lastError());
    if (!inteiro.prepare(sql.arg(s("="))))
        throw TErroBanco(inteiro.lastError());
    const bool nacional = OrigemNacional(sOrigem);
    return ProcuraNCM(sNCM, [&](const QString& chave, bool bPrefixo) {
        QSqlQuery& q = bPrefixo ? prefixo : inteiro;
        q.bindValue(0, chave);
        Executa(q);
        if (!q.next())
            return false;
        // Written only when a row is found, so the caller's value is untouched on false. National
        // 13.45 and state 18.00 give 1345 + 1800 = 3145.
        iPorcento = TCentesimos::DeColuna(q.value(nacional ? 0 : 1)) + TCentesimos::DeColuna(q.value(2));
        return true;
    });
}

QString TTabIBPT::Decodifica(const QByteArray& bytes)
{
    // The mark is cut off before decoding; left in, it could become the first character of the
    // text and the header comparison in Le would fail.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE")) {
        QStringDecoder d(QStringDecoder::Utf16LE);
        return d(bytes.mid(2));
    }
    if (bytes.startsWith("\xFE\xFF")) {
        QStringDecoder d(QStringDecoder::Utf16BE);
        return d(bytes.mid(2));
    }
    return Codificacao::DeWindows1252(bytes);
}

TTabIBPT::TLeitura TTabIBPT::Le(const QByteArray& bytes)
{
    TLeitura r;
    QStringList linhas = Decodifica(bytes).split(QLatin1Char('\n'));
    for (QString& l : linhas)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    // The break after the last line starts no line of its own.
    if (!linhas.isEmpty() && linhas.constLast().isEmpty())
        linhas.removeLast();
    r.iTotal = static_cast<int>(linhas.size());
    // The header must match exactly, including case and spaces. An empty file also ends here, with
    // bCabecalho false.
    if (linhas.isEmpty() || linhas.first() != kCabecalho)
        return r;
    r.bCabecalho = true;
    for (int n = 1; n < linhas.size(); ++n) {
        const QString& original = linhas.at(n);
        if (original.trimmed().isEmpty())
            continue;
        // Reading stops at the first error, but records gathered before it remain in r.linhas; a
        // caller must look at sErro before passing the result to Substitui.
        const auto erro = [&](const QString& sQue) { r.sErro = s("Linha %1: %2").arg(n).arg(sQue); };
        const QStringList campos = original.split(QLatin1Char(';'));
        if (campos.size() != kCamposIBPT) {
            erro(s("tem %1 campos; a tabela do IBPT tem %2.").arg(campos.size()).arg(kCamposIBPT));
            return r;
        }
        // The field count is checked before this, so a malformed line of another type still stops
        // the load; its shares are not examined.
        if (campos.at(2).trimmed() != QLatin1String("0"))
            continue; // only the NCM records
        TLinha l;
        l.iCod = n;
        l.sNCM = campos.at(0).trimmed();
        if (l.sNCM.size() > 8) {
            erro(s("o código \"%1\" tem mais de 8 caracteres.").arg(l.sNCM));
            return r;
        }
        const struct {
            int campo;
            const char* nome;
            qint64* destino;
        } taxas[] = {{4, "nacionalfederal", &l.iNac}, {5, "importadosfederal", &l.iImp}, {6, "estadual", &l.iUF}};
        // The destinations point into l, so the shares must be read before l is copied into the
        // list.
        for (const auto& t : taxas) {
            if (!leTaxaTabIBPT(campos.at(t.campo), *t.destino)) {
                erro(s("o campo %1 (\"%2\") não é uma porcentagem.").arg(s(t.nome), campos.at(t.campo)));
                return r;
            }
        }
        QString descricao = campos.at(3).toUpper();
        descricao.replace(QLatin1Char('.'), QLatin1Char(','));
        l.sDescricao = Texto::RemoveAcento(descricao).toUpper().left(254);
        l.sVersao = campos.at(11).toUpper().left(10);
        // Checked after the cuts, so a character beyond the stored length does not refuse the
        // file.
        const QList<char32_t> fora = Codificacao::ForaDeWindows1252(l.sDescricao + l.sNCM + l.sVersao);
        if (!fora.isEmpty()) {
            erro(s("o caractere \"%1\" não pode ser gravado.").arg(QString::fromUcs4(&fora.first(), 1)));
            return r;
        }
        r.linhas.append(l);
    }
    return r;
}

void TTabIBPT::Substitui(const TLeitura& leitura, const Progresso& progresso)
{
    QSqlDatabase db = m_p.DBAUTO();
    // Opened before the DELETE, so that an exception at any point before Confirma leaves the old
    // rows in place.
    TUnitOfWork uow(db);
    QSqlQuery apaga(db);
    Executa(apaga, s("DELETE FROM TAB_NCM_IBPT"));
    QSqlQuery i(db);
    if (!i.prepare(s("INSERT INTO TAB_NCM_IBPT (CM_COD_IBPT, CM_NCM, CM_DES_CRI, CM_TAB_ELA, CM_ALQ_NAC, CM_ALQ_IMP, "
                     "CM_ALQ_UF, CM_VER_SAO) VALUES (?, ?, ?, 0, ?, ?, ?, ?)")))
        throw TErroBanco(i.lastError());
    const int total = static_cast<int>(leitura.linhas.size());
    // About one notice per hundredth of the work: 12345 rows give a step of 123, the last full
    // step falls at 12300, and the end is reported separately at 12345. Fewer than 200 rows give a
    // step of 1.
    const int passo = qMax(1, total / 100);
    if (progresso)
        progresso(0, total);
    for (int n = 0; n < total; ++n) {
        const TLinha& l = leitura.linhas.at(n);
        // CM_TAB_ELA is a literal 0 in the statement and takes no placeholder, so the indexes from
        // 3 on are one lower than the column positions.
        i.bindValue(0, l.iCod);
        i.bindValue(1, l.sNCM);
        i.bindValue(2, l.sDescricao);
        i.bindValue(3, TCentesimos::ParaColuna(l.iNac));
        i.bindValue(4, TCentesimos::ParaColuna(l.iImp));
        i.bindValue(5, TCentesimos::ParaColuna(l.iUF));
        i.bindValue(6, l.sVersao);
        Executa(i);
        if (progresso && ((n + 1) % passo == 0 || n + 1 == total))
            progresso(n + 1, total);
    }
    uow.Confirma();
}

bool TTabIBPT::Carrega(const QString& sArquivo)
{
    IMensagens& msg = m_p.Mensagens();
    QFile f(sArquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        msg.Aviso(s("Não foi possível ler o arquivo %1.").arg(sArquivo), kAviso);
        return false;
    }
    const TLeitura leitura = Le(f.readAll());
    f.close();
    if (!leitura.bCabecalho) {
        msg.Aviso(s("Arquivo selecionado não parece ser uma tabela do IBPT em um padrão que o sistema reconhece."), kAviso);
        return false;
    }
    if (!leitura.sErro.isEmpty()) {
        msg.Aviso(s("O arquivo não foi importado e a tabela atual foi mantida.\r") + leitura.sErro, kAviso);
        return false;
    }
    // Asked after the file has passed its checks, so the user is not asked to give up the current
    // table for a file that would be refused.
    if (!msg.Pergunta(s("A tabela atual será apagada. Deseja continuar?"), kPergunta))
        return false;
    msg.Aguarde(s("Importando [0/%1]").arg(leitura.iTotal));
    try {
        Substitui(leitura, [&](int feitos, int) {
            // Shows the file's line number, not the count of rows, because the total counts lines
            // too. A file of 1001 lines whose last line is a record ends at [1000/1001], the
            // header being the difference.
            const int linha = feitos > 0 ? leitura.linhas.at(feitos - 1).iCod : 0;
            msg.Aguarde(s("Importando [%1/%2]").arg(linha).arg(leitura.iTotal));
        });
    } catch (const TErroBanco& e) {
        // The wait window is closed before the message on this path as well as on success.
        msg.FimAguarde();
        msg.Erro(s("O arquivo não foi importado e a tabela atual foi mantida.\r") + e.Mensagem());
        return false;
    }
    msg.FimAguarde();
    // Logged after Substitui has returned, hence after the commit; a failed load leaves no such
    // entry.
    m_p.RegistraLOG(s("IMPORTAR IBPT"), s("APAGOU TABELA ATUAL IBPT"));
    msg.Aviso(s("Arquivo importado com sucesso. Ainda assim é necessário atualizar a porcentagem no cadastro produtos."),
              kAviso);
    return true;
}

QString TTabIBPT::Consulta(const QString& sTexto, QVariantList& valores)
{
    QString sql = s("SELECT CM_NCM, CM_DES_CRI, CM_VER_SAO, CM_ALQ_NAC, CM_ALQ_IMP, CM_ALQ_UF FROM TAB_NCM_IBPT");
    // Trimming only decides whether there is a filter; the pattern keeps the typed spaces, so "
    // CAFE" does not find a description that begins with CAFE and has it nowhere else.
    if (!sTexto.trimmed().isEmpty()) {
        const QString padrao = QLatin1Char('%') + sTexto + QLatin1Char('%');
        sql += s(" WHERE CM_DES_CRI LIKE %1 OR CM_NCM LIKE %1").arg(FiltroLike::kParametro);
        // The condition uses the parameter twice, so the pattern is appended twice, after any
        // values the list already holds.
        valores << padrao << padrao;
    }
    return sql + s(" ORDER BY CM_NCM");
}
