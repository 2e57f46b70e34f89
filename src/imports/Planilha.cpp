#include "imports/Planilha.h"

#include "core/Utf8.h"
#include "imports/Xls.h"
#include "imports/Xlsx.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

TPlanilha::TPlanilha() = default;
TPlanilha::~TPlanilha() = default;

bool TPlanilha::Abre(const QString& sArquivo, QString& erro)
{
    Fecha();
    m_sArquivo = sArquivo;
    const QFileInfo info(sArquivo);
    if (!info.isFile()) {
        erro = s("O arquivo %1 não foi encontrado.").arg(sArquivo);
        return false;
    }
    QFile f(sArquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        erro = s("Não foi possível ler o arquivo %1.").arg(sArquivo);
        return false;
    }
    const QByteArray inicio = f.read(8);
    f.close();
    // A compound document (the .xls of Excel 97 to 2003) or a zip (the .xlsx of Excel 2007 on),
    // whatever the name says: a workbook saved under the other extension opens all the same.
    if (inicio.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1")))
        m_fonte = CriaFonteXls();
    else if (inicio.startsWith(QByteArrayLiteral("PK\x03\x04")))
        m_fonte = CriaFonteXlsx();
    else {
        erro = s("O arquivo %1 não é uma planilha do Excel (.xls ou .xlsx).").arg(sArquivo);
        return false;
    }
    QString motivo;
    if (!m_fonte->Abre(sArquivo, motivo)) {
        m_fonte.reset();
        erro = s("Não foi possível abrir a planilha %1: %2").arg(sArquivo, motivo);
        return false;
    }
    m_iLinhas = m_fonte->Linhas();
    leAdiante();
    if (!m_erroAdiante.isEmpty()) {
        erro = m_erroAdiante;
        Fecha();
        return false;
    }
    return true;
}

void TPlanilha::leAdiante()
{
    m_iProxima = 0;
    m_proxima.clear();
    if (!m_fonte)
        return;
    QString motivo;
    int linha = 0;
    if (m_fonte->Proxima(linha, m_proxima, motivo)) {
        m_iProxima = linha;
        return;
    }
    m_proxima.clear();
    if (!motivo.isEmpty())
        m_erroAdiante = s("A planilha %1 está danificada depois da linha %2: %3").arg(m_sArquivo).arg(m_iLinha).arg(motivo);
}

bool TPlanilha::Proxima(QStringList& celulas)
{
    celulas.clear();
    if (!m_fonte || !m_erro.isEmpty())
        return false;
    // The rows read before a damaged part are given first; the damage stops the next read.
    if (m_iProxima == 0 && !m_erroAdiante.isEmpty()) {
        m_erro = m_erroAdiante;
        return false;
    }
    // Rows that hold no cell are not in the file: they come as empty rows, in their place.
    if (m_iProxima == 0 || m_iProxima > m_iLinha + 1) {
        if (m_iLinha >= m_iLinhas && m_iProxima == 0)
            return false;
        ++m_iLinha;
        return true;
    }
    ++m_iLinha;
    celulas = m_proxima;
    leAdiante();
    return true;
}

void TPlanilha::Fecha()
{
    m_fonte.reset();
    m_erro.clear();
    m_erroAdiante.clear();
    m_iLinhas = 0;
    m_iLinha = 0;
    m_iProxima = 0;
    m_proxima.clear();
}

QString TPlanilha::Celula(const QStringList& celulas, int iColuna)
{
    return iColuna >= 1 && iColuna <= celulas.size() ? celulas.at(iColuna - 1) : QString();
}

QString TPlanilha::TextoNumero(double dValor)
{
    if (!std::isfinite(dValor))
        return QString();
    if (dValor == 0)
        return QStringLiteral("0");
    // The 15 significant digits, then written in plain or exponent form.
    const QString e = QString::number(std::fabs(dValor), 'e', 14); // "d.dddddddddddddde+XX"
    const int pe = int(e.indexOf(QLatin1Char('e')));
    QString digitos = e.left(pe);
    digitos.remove(QLatin1Char('.'));
    int expoente = e.mid(pe + 1).toInt();
    while (digitos.size() > 1 && digitos.endsWith(QLatin1Char('0')))
        digitos.chop(1);
    QString r;
    if (expoente >= 15 || expoente < -5) {
        r = digitos.left(1);
        if (digitos.size() > 1)
            r += QLatin1Char(',') + digitos.mid(1);
        r += QLatin1Char('E') + QString::number(expoente);
    } else if (expoente < 0) {
        r = QStringLiteral("0,") + QString(-expoente - 1, QLatin1Char('0')) + digitos;
    } else if (digitos.size() <= expoente + 1) {
        r = digitos + QString(expoente + 1 - int(digitos.size()), QLatin1Char('0'));
    } else {
        r = digitos.left(expoente + 1) + QLatin1Char(',') + digitos.mid(expoente + 1);
    }
    return dValor < 0 ? QLatin1Char('-') + r : r;
}
