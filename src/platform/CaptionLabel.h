// A label whose carriage return breaks the line, as the state caption needs.
#pragma once

#include <QLabel>

class CaptionLabel : public QLabel
{
    Q_OBJECT

public:
    explicit CaptionLabel(QWidget *parent);

    // The caption as it was set, carriage returns included; each carriage
    // return shows as a line break and the label sizes itself to the text.
    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);

private:
    QString m_caption;
};
