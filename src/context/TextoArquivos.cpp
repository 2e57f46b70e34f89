#include "context/TextoArquivos.h"

#include "core/Codificacao.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "platform/Plataforma.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>
#include <QStandardPaths>

namespace Texto {

namespace {

// A value as a grid shows it: numbers with the decimal comma, dates as DD/MM/YYYY.
QString textoCelula(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return FloatToStr(v.toDouble());
    case QMetaType::QDate:
        return DateToStr(v.toDate());
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    default:
        return v.toString();
    }
}

QString campoCSV(const QString& s)
{
    if (!s.contains(QLatin1Char(';')) && !s.contains(QLatin1Char('"')) && !s.contains(QLatin1Char('\n'))
        && !s.contains(QLatin1Char('\r')))
        return s;
    return QLatin1Char('"') + QString(s).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// A name that stays inside its folder: separators and the characters Windows refuses become "_".
QString nomeDeArquivo(const QString& s)
{
    QString r = s;
    for (QChar& c : r)
        if (c.unicode() < ' ' || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    return r;
}

} // namespace

QString TColorToHex(const QColor& Color)
{
    return QString::asprintf("%02X%02X%02X", Color.red(), Color.green(), Color.blue());
}

QColor HexToTColor(const QString& sColor)
{
    static const QRegularExpression par(QStringLiteral("^[0-9A-Fa-f]{1,2}$"));
    int rgb[3];
    for (int i = 0; i < 3; ++i) {
        const QString p = sColor.mid(i * 2, 2);
        if (!par.match(p).hasMatch())
            return {};
        rgb[i] = p.toInt(nullptr, 16);
    }
    return QColor(rgb[0], rgb[1], rgb[2]);
}

// ---- files and dialogs --------------------------------------------------------------------------

bool GeraCSV(QAbstractItemModel& grade, const QString& sArquivo, IMensagens& msg)
{
    if (QFileInfo::exists(sArquivo)
        && !msg.Pergunta(QStringLiteral("Já existe um arquivo com esse nome no local especificado. Deseja substituir esse arquivo?"),
                         QStringLiteral("Pergunta"))) {
        msg.Aviso(QStringLiteral("Arquivo NÃO foi gerado."), QStringLiteral("Aviso"));
        return false;
    }
    while (grade.canFetchMore(QModelIndex()))
        grade.fetchMore(QModelIndex());
    QStringList linhas;
    QStringList campos;
    for (int c = 0; c < grade.columnCount(); ++c)
        campos << campoCSV(grade.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
    linhas << campos.join(QLatin1Char(';'));
    for (int l = 0; l < grade.rowCount(); ++l) {
        campos.clear();
        for (int c = 0; c < grade.columnCount(); ++c)
            campos << campoCSV(textoCelula(grade.data(grade.index(l, c), Qt::DisplayRole)));
        linhas << campos.join(QLatin1Char(';'));
    }
    // The old file is replaced only once the new one is complete.
    QSaveFile f(sArquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(Codificacao::ParaWindows1252(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"))) < 0
        || !f.commit()) {
        msg.Erro(QStringLiteral("Arquivo NÃO foi gerado.") + QLatin1Char('\r') + f.errorString());
        return false;
    }
    msg.Informacao(QStringLiteral("Arquivo gerado com sucesso.") + QLatin1Char('\r')
                       + QStringLiteral("OBS: O arquivo pode ser aberto usando o EXCEL ou qualquer editor de textos."),
                   QStringLiteral("Informação"));
    return true;
}

bool GeraCSV(QAbstractItemModel& grade, IMensagens& msg, QWidget* pai)
{
    QFileDialog SaveCSV(pai);
    SaveCSV.setObjectName(QStringLiteral("SaveCSV"));
    SaveCSV.setAcceptMode(QFileDialog::AcceptSave);
    SaveCSV.setNameFilter(QStringLiteral("Arquivo texto separado por ponto e virgula (*.csv)"));
    SaveCSV.setDefaultSuffix(QStringLiteral("csv"));
    SaveCSV.setOption(QFileDialog::DontConfirmOverwrite); // the question is ours
    if (SaveCSV.exec() != QDialog::Accepted || SaveCSV.selectedFiles().isEmpty())
        return false;
    return GeraCSV(grade, SaveCSV.selectedFiles().constFirst(), msg);
}

QString DevolveFiltroTipoArquivo(TtipoArquivos tipo)
{
    switch (tipo) {
    case TtipoArquivos::tpJPG: return QStringLiteral("*.jpg;*.jpeg");
    case TtipoArquivos::tpPNG: return QStringLiteral("*.png");
    case TtipoArquivos::tpGIF: return QStringLiteral("*.gif");
    case TtipoArquivos::tpBMP: return QStringLiteral("*.bmp");
    case TtipoArquivos::tpDoc: return QStringLiteral("*.doc;*.docx");
    case TtipoArquivos::tpXLS: return QStringLiteral("*.xls;*.xlsx");
    case TtipoArquivos::tpCSV: return QStringLiteral("*.csv");
    case TtipoArquivos::tpTXT: return QStringLiteral("*.txt");
    case TtipoArquivos::tpFBK: return QStringLiteral("*.fbk");
    case TtipoArquivos::tpCDB: return QStringLiteral("*.cdb");
    case TtipoArquivos::tpZQV: return QStringLiteral("*.zqv");
    case TtipoArquivos::tpPDF: return QStringLiteral("*.pdf");
    case TtipoArquivos::tpHTML: return QStringLiteral("*.html;*.htm");
    case TtipoArquivos::tpZip: return QStringLiteral("*.zip;*.rar");
    case TtipoArquivos::tpIni: return QStringLiteral("*.ini");
    case TtipoArquivos::tpReg: return QStringLiteral("*.reg");
    case TtipoArquivos::tpBat: return QStringLiteral("*.bat");
    case TtipoArquivos::tpAll: return QStringLiteral("*.*");
    }
    return {};
}

QString FiltroSelecionaArquivo(const TArquivosSet& Filtro)
{
    QStringList padroes;
    for (int i = 0; i <= static_cast<int>(TtipoArquivos::tpAll); ++i)
        if (Filtro.contains(static_cast<TtipoArquivos>(i)))
            padroes << DevolveFiltroTipoArquivo(static_cast<TtipoArquivos>(i)).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // "*.*" would hide files without a dot here; "*" is every file.
    if (padroes.isEmpty() || padroes.contains(QLatin1String("*.*")))
        return QStringLiteral("Todos os Arquivos (*)");
    return QStringLiteral("Arquivos do tipos (") + padroes.join(QLatin1Char(' ')) + QLatin1Char(')');
}

QString SelecionaArquivo(const TArquivosSet& Filtro, QWidget* pai)
{
    QFileDialog OpenDlg(pai);
    OpenDlg.setObjectName(QStringLiteral("OpenDlg"));
    OpenDlg.setAcceptMode(QFileDialog::AcceptOpen);
    OpenDlg.setFileMode(QFileDialog::ExistingFile);
    OpenDlg.setNameFilter(FiltroSelecionaArquivo(Filtro));
    if (OpenDlg.exec() != QDialog::Accepted || OpenDlg.selectedFiles().isEmpty())
        return {};
    return OpenDlg.selectedFiles().constFirst();
}

QString SelecionaDiretorio(QWidget* pai)
{
    QFileDialog dlg(pai, QStringLiteral("Selecione o a Pasta"));
    dlg.setObjectName(QStringLiteral("SelecionaDiretorio"));
    dlg.setFileMode(QFileDialog::Directory);
    dlg.setOption(QFileDialog::ShowDirsOnly);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    return dlg.selectedFiles().constFirst();
}

QString PastaPDF()
{
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const bool proprios = !documentos.isEmpty() && QDir::cleanPath(documentos) != QDir::cleanPath(QDir::homePath());
    const QString pasta = proprios ? QDir::cleanPath(documentos) : Instalacao::Arquivo(QStringLiteral("PDF"));
    QDir().mkpath(pasta);
    return pasta;
}

QString CaminhoNaPastaPDF(const QString& sCaminho)
{
    if (sCaminho.isEmpty() || QFileInfo(sCaminho).isAbsolute())
        return sCaminho;
    return PastaPDF() + QLatin1Char('/') + sCaminho;
}

QString TextoPDFGerado(const QString& sArquivo)
{
    return QStringLiteral("Arquivo gerado com sucesso.") + QLatin1Char('\r') + QDir::toNativeSeparators(sArquivo);
}

QString PedeCaminhoSalvaPDF(const QString& sNome, IMensagens& msg, QWidget* pai)
{
    QFileDialog SaveDlgPDF(pai, QStringLiteral("Salvar em PDF"), PastaPDF());
    SaveDlgPDF.setObjectName(QStringLiteral("SaveDlgPDF"));
    SaveDlgPDF.setAcceptMode(QFileDialog::AcceptSave);
    SaveDlgPDF.setNameFilter(QStringLiteral("Documento (*.pdf)"));
    SaveDlgPDF.setOption(QFileDialog::DontConfirmOverwrite); // the question is ours
    SaveDlgPDF.selectFile(sNome);
    if (SaveDlgPDF.exec() != QDialog::Accepted || SaveDlgPDF.selectedFiles().isEmpty())
        return {};
    return ConfirmaCaminhoSalvaPDF(SaveDlgPDF.selectedFiles().constFirst(), msg);
}

QString ConfirmaCaminhoSalvaPDF(const QString& sEscolhido, IMensagens& msg)
{
    if (Apara(sEscolhido).isEmpty())
        return {};
    // The caller appends ".pdf": the question is about the file it will write, and a name chosen
    // with its extension does not end in ".pdf.pdf".
    QString base = CaminhoNaPastaPDF(sEscolhido);
    if (base.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        base.chop(4);
    const QString arquivo = base + QStringLiteral(".pdf");
    if (QFileInfo::exists(arquivo)) {
        if (!msg.Pergunta(QStringLiteral("Já existe um arquivo com o mesmo nome escolhido, deseja substituí-lo?"),
                          QStringLiteral("Pergunta")))
            return {};
        QFile::remove(arquivo);
    }
    return base;
}

QString GeraNomeArqPDF(const QString& sTexto)
{
    // Each PC has its own folder: stations share the installation folder, and two of them
    // mailing the same order must not write one file.
    QString estacao = nomeDeArquivo(Plataforma::NomeDoComputador());
    if (estacao.isEmpty())
        estacao = QStringLiteral("PC");
    const QString pasta = Instalacao::Arquivo(QStringLiteral("PDFTEMP")) + QLatin1Char('/') + estacao;
    QDir().mkpath(pasta);
    QString nome = Apara(sTexto);
    if (nome.isEmpty()) {
        const QDateTime agora = QDateTime::currentDateTime();
        const QDate d = agora.date();
        const QTime h = agora.time();
        for (const int parte : {d.day(), d.month(), d.year(), h.hour(), h.minute(), h.second(), h.msec()})
            nome += QString::number(parte);
    }
    nome = nomeDeArquivo(nome);
    // Callers append ".pdf" or ".PDF"; an older file of either spelling goes, so that a report
    // that fails to write cannot leave the last one to be mailed in its place.
    const QString alvo = nome + QStringLiteral(".pdf");
    for (const QFileInfo& fi : QDir(pasta).entryInfoList(QDir::Files | QDir::Hidden))
        if (fi.fileName().compare(alvo, Qt::CaseInsensitive) == 0)
            QFile::remove(fi.filePath());
    return pasta + QLatin1Char('/') + nome;
}

qint64 TamanhoArquivo(const QString& sArquivo)
{
    QFile f(sArquivo);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return f.size();
}

namespace {
bool gravaImagem(const QImage& img, const QString& arquivo, const char* formato, int qualidade)
{
    if (img.isNull())
        return false;
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QImageWriter w(&f, formato);
    w.setQuality(qualidade);
    return w.write(img) && f.commit();
}
} // namespace

bool Bmp2JPG(const QString& BmpFileName, const QString& JpgFileName)
{
    return gravaImagem(QImage(BmpFileName), JpgFileName, "JPEG", 40);
}

bool Jpeg2Bmp(const QString& BmpFileName, const QString& JpgFileName)
{
    return gravaImagem(QImage(JpgFileName), BmpFileName, "BMP", -1);
}

} // namespace Texto
