#include "ui/Mensagens.h"

#include "ui/RegrasDeTela.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTextStream>

namespace {
// The system's texts break lines with a carriage return, as Windows message boxes do.
QString linhas(const QString& texto)
{
    QString r = texto;
    r.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    r.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return r;
}
} // namespace

void TMensagensTela::Aviso(const QString& texto, const QString& titulo)
{
    // The system's "Aviso" boxes are notices (a save done, a field to fill), shown with the
    // information icon as they always were; a warning sign under "salvo com sucesso" read as a
    // failure.
    QMessageBox::information(TRegrasDeTela::JanelaQueChama(), titulo, linhas(texto));
}

void TMensagensTela::Informacao(const QString& texto, const QString& titulo)
{
    QMessageBox::information(TRegrasDeTela::JanelaQueChama(), titulo, linhas(texto));
}

void TMensagensTela::Erro(const QString& texto, const QString& titulo)
{
    QMessageBox::critical(TRegrasDeTela::JanelaQueChama(), titulo, linhas(texto));
}

bool TMensagensTela::Pergunta(const QString& texto, const QString& titulo)
{
    QMessageBox box(QMessageBox::Question, titulo, linhas(texto), QMessageBox::Yes | QMessageBox::No, TRegrasDeTela::JanelaQueChama());
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Sim"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Não"));
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

namespace {
void escreve(const QString& titulo, const QString& texto)
{
    QTextStream(stderr) << titulo << ": " << QString(texto).replace(QLatin1Char('\r'), QLatin1Char('\n')) << Qt::endl;
}
} // namespace

void TMensagensConsole::Aviso(const QString& texto, const QString& titulo) { escreve(titulo, texto); }
void TMensagensConsole::Informacao(const QString& texto, const QString& titulo) { escreve(titulo, texto); }
void TMensagensConsole::Erro(const QString& texto, const QString& titulo) { escreve(titulo, texto); }
bool TMensagensConsole::Pergunta(const QString& texto, const QString& titulo)
{
    escreve(titulo, texto);
    return false;
}
