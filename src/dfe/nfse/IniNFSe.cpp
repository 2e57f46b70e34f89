#include "dfe/nfse/IniNFSe.h"

#include "core/Codificacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace zvnfs {

namespace {

// Blanks and every control character, as the data files' own tools trim.
QString iniApara(QStringView s)
{
    qsizetype i = 0, f = s.size();
    while (i < f && s[i].unicode() <= 0x20)
        ++i;
    while (f > i && s[f - 1].unicode() <= 0x20)
        --f;
    return s.mid(i, f - i).toString();
}

QString iniDecodifica(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QStringDecoder(QStringDecoder::Utf8).decode(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringDecoder::Utf16LE).decode(bytes.mid(2));
    if (bytes.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringDecoder::Utf16BE).decode(bytes.mid(2));
    return Codificacao::DeWindows1252(bytes);
}

bool iniInteiroDecimal(const QString& v, int& r)
{
    bool ok = false;
    r = v.toInt(&ok, 10);
    return ok;
}

} // namespace

void TIniNFSe::Carregar(const QByteArray& bytes)
{
    m_secoes.clear();
    m_invalidas.clear();
    const QString texto = iniDecodifica(bytes);
    QHash<QString, QString>* atual = nullptr;
    int numero = 0;
    for (QStringView bruta : QStringView(texto).split(QLatin1Char('\n'))) {
        ++numero;
        const QString l = iniApara(bruta);
        if (l.isEmpty() || l.startsWith(QLatin1Char(';')))
            continue;
        if (l.startsWith(QLatin1Char('['))) {
            const QString nome = l.endsWith(QLatin1Char(']')) ? iniApara(QStringView(l).mid(1, l.size() - 2)) : QString();
            if (nome.isEmpty()) {
                m_invalidas.append({numero, l});
                atual = nullptr; // its keys belong to no section
                continue;
            }
            atual = &m_secoes[nome.toLower()];
            atual->clear(); // the last occurrence of a section counts
            continue;
        }
        const qsizetype igual = l.indexOf(QLatin1Char('='));
        if (!atual || igual < 0)
            continue;
        const QString chave = iniApara(QStringView(l).left(igual));
        if (!chave.isEmpty())
            atual->insert(chave.toLower(), iniApara(QStringView(l).mid(igual + 1)));
    }
}

bool TIniNFSe::CarregarArquivo(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    Carregar(f.readAll());
    return true;
}

bool TIniNFSe::SecaoExiste(const QString& secao) const { return m_secoes.contains(secao.toLower()); }

bool TIniNFSe::ChaveExiste(const QString& secao, const QString& chave) const
{
    const auto s = m_secoes.constFind(secao.toLower());
    return s != m_secoes.cend() && s->contains(chave.toLower());
}

QString TIniNFSe::LerTexto(const QString& secao, const QString& chave, const QString& padrao) const
{
    const auto s = m_secoes.constFind(secao.toLower());
    if (s == m_secoes.cend())
        return padrao;
    const auto v = s->constFind(chave.toLower());
    return v == s->cend() ? padrao : *v;
}

int TIniNFSe::LerInteiro(const QString& secao, const QString& chave, int padrao) const
{
    int r = 0;
    return iniInteiroDecimal(LerTexto(secao, chave), r) ? r : padrao;
}

bool TIniNFSe::LerBool(const QString& secao, const QString& chave, bool padrao) const
{
    int r = 0;
    return iniInteiroDecimal(LerTexto(secao, chave), r) ? r != 0 : padrao;
}

QString TIniNFSe::LerModelo(const QString& secao) const
{
    QString r;
    for (int i = 1;; ++i) {
        const QString v = LerTexto(secao, QStringLiteral("Texto%1").arg(i));
        if (v.isEmpty() || v == QLatin1String("FIM"))
            return r;
        r += v;
    }
}

QString AchaArquivoSemCaixa(const QString& pasta, const QString& nome)
{
    const QDir dir(pasta);
    if (QFileInfo::exists(dir.filePath(nome)))
        return nome;
    const QStringList arquivos = dir.entryList(QDir::Files);
    for (const QString& a : arquivos)
        if (a.compare(nome, Qt::CaseInsensitive) == 0)
            return a;
    return {};
}

} // namespace zvnfs
