#include "imports/FonteRegistros.h"

#include "core/Codificacao.h"

#include <QFileInfo>

bool TFonteTexto::Abre(const QString& sArquivo, QString& erro)
{
    m_nome = sArquivo;
    m_lidos = 0;
    if (!QFileInfo(sArquivo).isFile()) {
        erro = QStringLiteral("O arquivo %1 não existe.").arg(sArquivo);
        return false;
    }
    m_arquivo.setFileName(sArquivo);
    if (!m_arquivo.open(QIODevice::ReadOnly)) {
        erro = QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(sArquivo, m_arquivo.errorString());
        return false;
    }
    m_tamanho = m_arquivo.size();
    if (m_tamanho == 0) {
        erro = QStringLiteral("O arquivo %1 está vazio: nenhuma linha para importar.").arg(sArquivo);
        m_arquivo.close();
        return false;
    }
    return true;
}

bool TFonteTexto::Proximo(QStringList& registro, QString& erro)
{
    erro.clear();
    if (!m_arquivo.isOpen() || m_arquivo.atEnd())
        return false;
    QByteArray linha = m_arquivo.readLine();
    if (linha.isEmpty() && m_arquivo.error() != QFileDevice::NoError) {
        erro = QStringLiteral("Falha na leitura do arquivo %1, linha %2: %3")
                   .arg(m_nome)
                   .arg(m_lidos + 1)
                   .arg(m_arquivo.errorString());
        return false;
    }
    while (linha.endsWith('\n') || linha.endsWith('\r'))
        linha.chop(1);
    ++m_lidos;
    registro.clear();
    campos(Codificacao::DeWindows1252(linha), registro);
    return true;
}

int TFonteTexto::Progresso() const
{
    if (m_tamanho <= 0)
        return 1000;
    return static_cast<int>(m_arquivo.pos() * 1000 / m_tamanho);
}

namespace {

// The ";"-separated fields of a line; a field in double quotes may hold ";" and writes a quote
// as two ("PASTILHA ""A"";B" is PASTILHA "A";B).
QStringList camposCSV(const QString& sLinha)
{
    QStringList partes;
    QString atual;
    bool aspas = false, comecoDoCampo = true;
    for (int i = 0; i < sLinha.size(); ++i) {
        const QChar c = sLinha.at(i);
        if (aspas) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < sLinha.size() && sLinha.at(i + 1) == QLatin1Char('"')) {
                    atual += c;
                    ++i;
                } else {
                    aspas = false;
                }
            } else {
                atual += c;
            }
        } else if (c == QLatin1Char(';')) {
            partes << atual;
            atual.clear();
            comecoDoCampo = true;
            continue;
        } else if (c == QLatin1Char('"') && comecoDoCampo && atual.trimmed().isEmpty()) {
            atual.clear();
            aspas = true;
        } else {
            atual += c;
        }
        comecoDoCampo = false;
    }
    partes << atual;
    return partes;
}

} // namespace

void TFonteCSV::campos(const QString& sLinha, QStringList& registro) const
{
    const QStringList partes = camposCSV(sLinha);
    int maior = 0;
    for (const TPosicaoCampo& p : m_posicoes) {
        registro << (p.iPos >= 1 && p.iPos <= partes.size() ? partes.at(p.iPos - 1) : QString());
        maior = qMax(maior, p.iPos);
    }
    m_fora = partes.size() == 1 && maior > 1 && !sLinha.trimmed().isEmpty();
    m_maior = maior;
    m_lidosCampos = static_cast<int>(partes.size());
}

void TFonteColunas::campos(const QString& sLinha, QStringList& registro) const
{
    // The blanks that fill a column out to its width are not part of the value.
    for (const TPosicaoCampo& p : m_posicoes) {
        QString v = p.iPos >= 1 && p.iTam > 0 ? sLinha.mid(p.iPos - 1, p.iTam) : QString();
        qsizetype n = v.size();
        while (n > 0 && v.at(n - 1) == QLatin1Char(' '))
            --n;
        v.truncate(n);
        registro << v;
    }
}

TFontePlanilha::TFontePlanilha(std::unique_ptr<ILeitorCelulas> leitor, QList<TPosicaoCampo> posicoes, int iQtdLin,
                               bool bTitulo)
    : m_leitor(std::move(leitor)), m_posicoes(std::move(posicoes)), m_qtd(iQtdLin), m_titulo(bTitulo)
{
}

bool TFontePlanilha::Abre(const QString& sArquivo, QString& erro)
{
    m_lidos = 0;
    if (!QFileInfo(sArquivo).isFile()) {
        erro = QStringLiteral("O arquivo %1 não existe.").arg(sArquivo);
        return false;
    }
    if (!m_leitor->Abre(sArquivo, erro)) {
        erro = QStringLiteral("Não foi possível abrir a planilha %1: %2").arg(sArquivo, erro);
        return false;
    }
    m_total = m_qtd > 0 ? m_qtd : m_leitor->Linhas();
    if (m_titulo) {
        QStringList titulo;
        m_leitor->Proxima(titulo);
        m_lidos = 1;
    }
    return true;
}

bool TFontePlanilha::Proximo(QStringList& registro, QString& erro)
{
    erro.clear();
    if (m_lidos >= m_total)
        return false;
    QStringList celulas;
    // Rows past the end of the data are empty records; a file damaged part-way stops the run at
    // the last good row, so that nothing past it is imported.
    if (!m_leitor->Proxima(celulas)) {
        erro = m_leitor->Erro();
        if (!erro.isEmpty())
            return false;
        celulas.clear();
    }
    ++m_lidos;
    registro.clear();
    for (const TPosicaoCampo& p : m_posicoes)
        registro << (p.iPos >= 1 ? celulas.value(p.iPos - 1) : QString());
    return true;
}

int TFontePlanilha::Progresso() const
{
    return m_total > 0 ? static_cast<int>(m_lidos * 1000 / m_total) : 1000;
}
